// CtlActions: the table of quilmctl's actions. close and send have no answer
// to wait for: send stays "sent is done" whatever word it carries. The player
// stays silent when a media command has nothing to do; the silence texts say
// when. Only the commands with a success event take turns. The event names
// come from the player's own table.
#include "CtlActions.h"

#include "peer/EventNames.h"

namespace {

using namespace EventName;
using enum CtlRun;

// clang-format off
constexpr CtlAction kActions[] = {
    {"open",    "open a media file",                                               CtlWords::Path,            kCommandOptions,
     Command,    kMediaSucceedOpen,  kMediaFailurePrefix, kMediaCantOpenFile, nullptr},
    {"play",    "play the open media",                                             CtlWords::None,            kCommandOptions,
     Command,    kMediaSucceedPlay,  kMediaFailurePrefix, kMediaCantPlay,     "the player answers nothing when there is nothing to play (no media open, or it plays already)"},
    {"pause",   "pause it",                                                        CtlWords::None,            kCommandOptions,
     Command,    kMediaSucceedPause, kMediaFailurePrefix, kMediaCantPause,    "the player answers nothing when there is nothing to pause (no media open, or it is paused already)"},
    {"stop",    "stop and rewind it",                                              CtlWords::None,            kCommandOptions,
     Command,    kMediaSucceedStop,  kMediaFailurePrefix, kMediaCantStop,     "the player answers nothing when there is nothing to stop (no media open, or it is stopped already)"},
    {"close",   "release the media (the player sends no event)",                   CtlWords::None,            kSessionOptions,
     Command,    nullptr,            nullptr,             nullptr,            nullptr},
    {"execute", "run FILE through the shell",                                      CtlWords::File,            kCommandOptions,
     Command,    kExecueSucceed,     kExecueErrorPrefix,  nullptr,            nullptr},
    {"send",    "send any command word and argument, print what comes back",       CtlWords::WordAndArgument, kSessionOptions,
     Command,    nullptr,            nullptr,             nullptr,            nullptr},
    {"listen",  "print every event as it arrives, until Ctrl-C, --wait or --until", CtlWords::None,           kSessionOptions,
     Listen,     nullptr,            nullptr,             nullptr,            nullptr},
    {"peers",   "list every window of the shared class with its two names",        CtlWords::None,            kNameOption | kJsonOption,
     ListPeers,  nullptr,            nullptr,             nullptr,            nullptr},
    {"decode",  "show what a packed text holds",                                   CtlWords::Text,            kJsonOption,
     Decode,     nullptr,            nullptr,             nullptr,            nullptr},
    {"encode",  "print the packed text of a command, as quilmctl sends it",        CtlWords::WordAndArgument, kJsonOption,
     Encode,     nullptr,            nullptr,             nullptr,            nullptr},
    {"events",  "list every event the player sends, with when it comes",          CtlWords::None,            0,
     ListEvents, nullptr,            nullptr,             nullptr,            nullptr},
};
// clang-format on

}  // namespace

// The span looks straight into kActions, which has static storage, so the view and pointers to its
// rows stay valid for the whole run and no row is copied. Rows come in the order in which the
// table lists them.
std::span<const CtlAction> CtlActions() { return kActions; }

// Needs a row whose help is set. A row that names a success event must also name a failureEvent
// or, failing that, a failure prefix, because the text below is built from one of the two.
std::string CtlActionHelp(const CtlAction& action) {
  // Rows such as close, listen and decode have no success event, and their help goes out
  // unchanged. Leaving here also keeps the null failure of those rows away from the concatenation
  // below, where a null pointer would be undefined behaviour.
  if (!action.success) return action.help;
  // The named event wins over the prefix: play shows kMediaCantPlay, not kMediaFailurePrefix. Of
  // the rows that get this far, execute alone has no failureEvent, so its help shows
  // kExecueErrorPrefix followed by three dots. The dots are a std::string because two C strings
  // cannot be joined with +.
  const std::string failure =
      action.failureEvent ? action.failureEvent : action.failure + std::string("...");
  // Wrapping the opening bracket in std::string makes each + from left to right a string join. For
  // pause this gives "pause it (", kMediaSucceedPause, " / ", kMediaCantPause and ")".
  return action.help + std::string(" (") + action.success + " / " + failure + ")";
}
