// The command dispatcher: OnPeerCommand, OnMediaStatus and
// PlayerApp::ExecuteFile. Each received command gets its effect and the
// outcomes go back as events to the peers named by "setuniquename" and to
// the event listeners. The target gets media events only while
// notification is on, listeners always; the result of "execute" always goes
// to both, because the caller has no other way to learn it.
#include "app/CommandDispatcher.h"

#include <vector>

#include "app/AppSeams.h"
#include "app/MediaController.h"
#include "app/OutcomeEvents.h"
#include "app/PlayerApp.h"
#include "peer/PeerMessage.h"
#include "value/MbText.h"

namespace {

// One walk for the target and every listener, so that a window answering
// more than one of them still gets the event once. A peer that never adds a
// listener sees the walk it always saw: the target's name alone.
void sendNamedEvent(const char* name, bool toTarget) {
  const PlayerApp& app = thePlayerApp;
  std::vector<std::string> names;
  if (toTarget) names.push_back(app.targetUniqueName);
  names.insert(names.end(), app.listeners.names().begin(), app.listeners.names().end());
  if (names.empty()) return;
  Value element0;
  if (name != nullptr) element0 = Value(std::string_view(name));
  SendEventToNames(element0, Value(), names);
}

// The command words in the order they are compared; the first equal one acts.
struct Command {
  const char* word;
  void (*action)(PlayerApp& app, const std::string& loweredArgument);
};

const Command kCommands[] = {
    {"setuniquename",
     [](PlayerApp& app, const std::string&) { app.targetUniqueName = app.argumentText; }},
    {"seteventnotify",
     [](PlayerApp& app, const std::string& lowered) {
       app.notifyEnabled = mbEquals(lowered, "true") ? 1 : 0;
     }},
    {"open",
     [](PlayerApp& app, const std::string&) { MediaController::open(app.argumentText.c_str()); }},
    {"pause", [](PlayerApp&, const std::string&) { MediaController::pause(); }},
    {"play", [](PlayerApp&, const std::string&) { MediaController::play(); }},
    {"stop", [](PlayerApp&, const std::string&) { MediaController::stop(); }},
    {"close", [](PlayerApp&, const std::string&) { MediaController::close(); }},
    {"execute", [](PlayerApp& app, const std::string&) { app.ExecuteFile(app.argumentText); }},
    // Tools beside a Quilm window listen under names of their own, so that
    // the window's target and its notification setting stay its own.
    {"addeventlistener",
     [](PlayerApp& app, const std::string&) { app.listeners.add(app.argumentText); }},
    {"removeeventlistener",
     [](PlayerApp& app, const std::string&) { app.listeners.remove(app.argumentText); }},
};

}  // namespace

int OnPeerCommand(Value& command, Value& argument) {
  if (command.type != ValueType::Str || argument.type != ValueType::Str) return 0;
  PlayerApp& app = thePlayerApp;
  app.commandWord = command.toText();
  app.argumentText = argument.toText();
  mbLower(app.commandWord);
  std::string loweredArgument = argument.toText();
  mbLower(loweredArgument);
  for (const Command& entry : kCommands) {
    if (mbEquals(app.commandWord, entry.word)) {
      entry.action(app, loweredArgument);
      break;
    }
  }
  return 0;
}

void OnMediaStatus(MediaStatus code) {
  sendNamedEvent(MediaEventName(code), thePlayerApp.notifyEnabled != 0);
}

void PlayerApp::ExecuteFile(const std::string& file) {
  const auto result = reinterpret_cast<INT_PTR>(
      theAppSeams.shellExecute(window, "open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  sendNamedEvent(ExecuteEventName(static_cast<int>(result)), true);
}
