// The command dispatcher: OnPeerCommand, OnMediaStatus and
// PlayerApp::ExecuteFile. Each received command gets its effect and the
// outcomes go back as events to the peers named by "setuniquename". Media
// events go out only while notification is on; the result of "execute"
// always goes out, because the caller has no other way to learn it.
#include "app/CommandDispatcher.h"

#include "app/MediaController.h"
#include "app/PlayerApp.h"
#include "peer/EventNames.h"
#include "peer/PeerMessage.h"
#include "value/MbText.h"

namespace {

void sendNamedEvent(const char* name, const std::string& target) {
  PeerEvent event;
  if (name != nullptr) event.element0 = Value(std::string_view(name));
  event.target = target;
  SendEvent(std::move(event));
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

void OnMediaStatus(int code) {
  if (thePlayerApp.notifyEnabled == 0) return;
  sendNamedEvent(MediaEventName(code), thePlayerApp.targetUniqueName);
}

void PlayerApp::ExecuteFile(const std::string& file) {
  const auto result = reinterpret_cast<INT_PTR>(
      shellExecute(window, "open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  sendNamedEvent(ExecuteEventName(static_cast<int>(result)), targetUniqueName);
}
