// The event names that peers see, byte for byte ("Execue" is the name the
// peers already expect, so it is never corrected). The player sends them
// (its tables from outcome to name are app/OutcomeEvents); quilmctl reads
// a command's outcome from them and checks the names it is told to wait for.
#pragma once

namespace EventName {

inline constexpr char kMediaCantPlay[] = "MediaCantPlay";
inline constexpr char kMediaCantStop[] = "MediaCantStop";
inline constexpr char kMediaCantPause[] = "MediaCantPause";
inline constexpr char kMediaCantOpenFile[] = "MediaCantOpenFile";
inline constexpr char kMediaComplete[] = "MediaComplete";
inline constexpr char kMediaAbort[] = "MediaAbort";
inline constexpr char kMediaSucceedOpen[] = "MediaSucceedOpen";
inline constexpr char kMediaSucceedPlay[] = "MediaSucceedPlay";
inline constexpr char kMediaSucceedPause[] = "MediaSucceedPause";
inline constexpr char kMediaSucceedStop[] = "MediaSucceedStop";
inline constexpr char kMediaUnknownEvent[] = "MediaUnknownEvent";

inline constexpr char kExecueSucceed[] = "ExecueSucceed";
inline constexpr char kExecueErrorOSOutOfMemory[] = "ExecueErrorOSOutOfMemory";
inline constexpr char kExecueErrorFileNotFound[] = "ExecueErrorFileNotFound";
inline constexpr char kExecueErrorPathNotFound[] = "ExecueErrorPathNotFound";
inline constexpr char kExecueErrorAccessDenied[] = "ExecueErrorAccessDenied";
inline constexpr char kExecueErrorNotEnoughMemory[] = "ExecueErrorNotEnoughMemory";
inline constexpr char kExecueErrorBadFormat[] = "ExecueErrorBadFormat";
inline constexpr char kExecueErrorSharingViolation[] = "ExecueErrorSharingViolation";
inline constexpr char kExecueErrorAssociationIncomplete[] = "ExecueErrorAssociationIncomplete";
inline constexpr char kExecueErrorDDETimeOut[] = "ExecueErrorDDETimeOut";
inline constexpr char kExecueErrorDDEFail[] = "ExecueErrorDDEFail";
inline constexpr char kExecueErrorDDEBusy[] = "ExecueErrorDDEBusy";
inline constexpr char kExecueErrorNoAssociation[] = "ExecueErrorNoAssociation";
inline constexpr char kExecueErrorDllNotFound[] = "ExecueErrorDllNotFound";

// Every failure of a media operation, and of "execute", begins with these.
inline constexpr char kMediaFailurePrefix[] = "MediaCant";
inline constexpr char kExecueErrorPrefix[] = "ExecueError";

// Every name the player sends.
inline constexpr const char* kAll[] = {
    kMediaCantPlay,
    kMediaCantStop,
    kMediaCantPause,
    kMediaCantOpenFile,
    kMediaComplete,
    kMediaAbort,
    kMediaSucceedOpen,
    kMediaSucceedPlay,
    kMediaSucceedPause,
    kMediaSucceedStop,
    kMediaUnknownEvent,
    kExecueSucceed,
    kExecueErrorOSOutOfMemory,
    kExecueErrorFileNotFound,
    kExecueErrorPathNotFound,
    kExecueErrorAccessDenied,
    kExecueErrorNotEnoughMemory,
    kExecueErrorBadFormat,
    kExecueErrorSharingViolation,
    kExecueErrorAssociationIncomplete,
    kExecueErrorDDETimeOut,
    kExecueErrorDDEFail,
    kExecueErrorDDEBusy,
    kExecueErrorNoAssociation,
    kExecueErrorDllNotFound,
};

}  // namespace EventName
