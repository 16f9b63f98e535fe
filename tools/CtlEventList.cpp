// CtlEventList: the names come from the player's own table of event names;
// the lines say when the player sends each.
#include "CtlEventList.h"

#include <algorithm>
#include <cstring>

#include "peer/EventNames.h"

namespace {

using namespace EventName;

// clang-format off
constexpr CtlEventHelp kEvents[] = {
    {kMediaCantPlay,                    "play failed"},
    {kMediaCantStop,                    "stop failed"},
    {kMediaCantPause,                   "pause failed"},
    {kMediaCantOpenFile,                "open failed: no media the player can decode, or it cannot be read"},
    {kMediaComplete,                    "the media played to its end (MediaSucceedStop follows)"},
    {kMediaAbort,                       "playing broke off: the sound device or the stream failed"},
    {kMediaSucceedOpen,                 "open succeeded"},
    {kMediaSucceedPlay,                 "play succeeded"},
    {kMediaSucceedPause,                "pause succeeded"},
    {kMediaSucceedStop,                 "stop succeeded, also after MediaComplete"},
    {kMediaUnknownEvent,                "the media reported a state that has no name of its own"},
    {kExecueSucceed,                    "execute: the shell opened the file"},
    {kExecueErrorOSOutOfMemory,         "execute: the system is out of memory or resources"},
    {kExecueErrorFileNotFound,          "execute: the file was not found"},
    {kExecueErrorPathNotFound,          "execute: the path was not found"},
    {kExecueErrorAccessDenied,          "execute: access to the file was denied"},
    {kExecueErrorNotEnoughMemory,       "execute: not enough memory"},
    {kExecueErrorBadFormat,             "execute: the file is no valid program"},
    {kExecueErrorSharingViolation,      "execute: the file is in use by another program"},
    {kExecueErrorAssociationIncomplete, "execute: the file type's association is incomplete"},
    {kExecueErrorDDETimeOut,            "execute: the program's DDE answer timed out"},
    {kExecueErrorDDEFail,               "execute: the program's DDE exchange failed"},
    {kExecueErrorDDEBusy,               "execute: the program was busy with another DDE exchange"},
    {kExecueErrorNoAssociation,         "execute: no program is associated with the file type"},
    {kExecueErrorDllNotFound,           "execute: a library the program needs was not found"},
};
// clang-format on

}  // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole run and
// callers may keep it or the name pointers in it.
std::span<const CtlEventHelp> CtlEventList() { return kEvents; }

// Builds the text anew on each call: parseCtlOptions puts it into the help's footer before it
// parses anything, and ListEvents prints it as it is.
std::string CtlEventListText() {
  size_t width = 0;
  // A full pass before any line is written, since the padding of the first line already depends on
  // the longest name.
  for (const CtlEventHelp& event : kEvents) width = std::max(width, std::strlen(event.name));
  std::string text = "Events:\n";
  for (const CtlEventHelp& event : kEvents) {
    text += "  " + std::string(event.name);
    // Pads to a common column with at least two spaces: if width were 20, a name of 13 characters
    // would get 20 + 2 - 13 = 9. The subtraction is unsigned and cannot wrap, because width is the
    // maximum over this same table.
    text += std::string(width + 2 - std::strlen(event.name), ' ');
    text += event.when + std::string("\n");
  }
  // This event has no row in the table because its element 0 is Nul (CtlEvent::named is false), so
  // --until, which accepts only names from EventName::kAll, cannot wait for it.
  return text + "  and \"(event without a name)\": an execute failure with no name of its own\n";
}
