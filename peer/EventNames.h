// The event names that peers see, byte for byte ("Execue" is the name the
// peers already expect, so it is never corrected). The player sends them;
// quilmctl reads a command's outcome from them.
#pragma once

#include <string>
#include <vector>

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

// Every failure of a media operation, and of "execute", begins with these.
inline constexpr char kMediaFailurePrefix[] = "MediaCant";
inline constexpr char kExecueErrorPrefix[] = "ExecueError";

}  // namespace EventName

// The event name of a media status code; codes outside 0 to 9 are unknown.
const char* MediaEventName(int code);
// The event name of a shell-execution result, or null for the results
// that have none (the event then carries Nul).
const char* ExecuteEventName(int result);
// Every name that either of the two gives, for tools that wait for one.
std::vector<std::string> AllEventNames();
