// quilmctl: a console peer of Quilm Player. It sends commands as a Quilm
// window does, prints the events that come back, lists the peers on the
// desktop, and shows or makes packed texts. Exit codes: 0 success, 1 a
// failure event, 2 no player, no answer in time, or bad usage.
#include <cstdio>
#include <cstring>

#include "CtlOptions.h"
#include "CtlSession.h"
#include "pack/PackText.h"
#include "peer/EventNames.h"
#include "peer/PeerLink.h"
#include "peer/PeerProtocol.h"

namespace {

struct Outcome {
  const char* success;  // the event that ends the command well
  const char* failure;  // the prefix of the events that report its failure
};

// The event that answers each command; close and send have none.
bool outcomeOf(const std::string& action, Outcome& outcome) {
  using namespace EventName;
  static const struct {
    const char* action;
    Outcome outcome;
  } kOutcomes[] = {
      {"open", {kMediaSucceedOpen, kMediaFailurePrefix}},
      {"play", {kMediaSucceedPlay, kMediaFailurePrefix}},
      {"pause", {kMediaSucceedPause, kMediaFailurePrefix}},
      {"stop", {kMediaSucceedStop, kMediaFailurePrefix}},
      {"execute", {kExecueSucceed, kExecueErrorPrefix}},
  };
  for (const auto& entry : kOutcomes)
    if (action == entry.action) return outcome = entry.outcome, true;
  return false;
}

CtlOptions options;
Outcome outcome{};
bool hasOutcome = false;
int verdict = -1;  // -1 still listening, else the exit code
bool untilSeen = false;

bool isFailure(const CtlEvent& event) {
  if (!hasOutcome) return false;
  // An execute result without a name is a shell failure with no event name.
  if (!event.named) return std::strcmp(outcome.failure, EventName::kExecueErrorPrefix) == 0;
  return event.name.rfind(outcome.failure, 0) == 0;
}

// Settles the verdict from the events so far; true when listening can stop.
bool settled() {
  for (const CtlEvent& event : CtlSession::events()) {
    if (!options.until.empty() && event.named && event.name == options.until) untilSeen = true;
    if (verdict < 0 && hasOutcome && event.named && event.name == outcome.success) verdict = 0;
    if (verdict < 0 && isFailure(event)) verdict = 1;
  }
  if (verdict == 1) return true;
  if (!options.until.empty()) return untilSeen;
  return verdict == 0;
}

int runCommand(const std::string& word, const std::string& argument) {
  HWND player = CtlSession::findPlayer();
  if (!player) {
    std::fprintf(stderr, "quilmctl: Quilm Player is not running\n");
    return 2;
  }
  if (CtlSession::packCommand(word, argument).size() + 1 > PeerProtocol::kMaxSendBytes) {
    std::fprintf(stderr, "quilmctl: the command is too long: a packed text must fit in %lu bytes\n",
                 static_cast<unsigned long>(PeerProtocol::kMaxSendBytes - 1));
    return 2;
  }
  if (!CtlSession::open(options.name)) {
    std::fprintf(stderr, "quilmctl: could not create the peer window\n");
    return 2;
  }
  if (options.subscribe) {
    CtlSession::sendCommand(player, "setuniquename", options.name);
    CtlSession::sendCommand(player, "seteventnotify", "true");
  }
  hasOutcome = outcomeOf(word, outcome);
  const ULONGLONG sent = GetTickCount64();
  CtlSession::sendCommand(player, word, argument);

  size_t printed = 0;
  auto printNew = [&] {
    auto& events = CtlSession::events();
    for (; printed < events.size(); ++printed) {
      const CtlEvent& event = events[printed];
      const char* name = event.named ? event.name.c_str() : "(event without a name)";
      if (options.verbose)
        std::printf("%s  %s  +%llu ms\n", name, event.packed.c_str(), event.at - sent);
      else
        std::printf("%s\n", name);
      std::fflush(stdout);
    }
  };
  const ULONGLONG deadline = sent + static_cast<ULONGLONG>(options.waitSeconds * 1000);
  bool done = false;
  while (!done) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) break;
    done = CtlSession::serveUntil(settled,
                                  static_cast<DWORD>(deadline - now > 100 ? 100 : deadline - now));
    printNew();
  }
  // What the player reports together with the awaited event (the stop that
  // follows "MediaComplete") is already on its way: take it too.
  if (done && !options.until.empty()) CtlSession::serveUntil(nullptr, 500);
  printNew();

  if (verdict == 1) {
    std::fprintf(stderr, "quilmctl: %s failed\n", word.c_str());
    return 1;
  }
  if (!options.until.empty() && !untilSeen) {
    std::fprintf(stderr, "quilmctl: %s did not arrive within %g s\n", options.until.c_str(),
                 options.waitSeconds);
    return 2;
  }
  if (hasOutcome && verdict != 0) {
    std::fprintf(stderr, "quilmctl: no answer to %s within %g s\n", word.c_str(),
                 options.waitSeconds);
    return 2;
  }
  return 0;
}

BOOL CALLBACK printPeer(HWND window, LPARAM) {
  if (!PeerLink::IsPeerWindow(window) || window == CtlSession::window()) return TRUE;
  std::string name, uniqueName;
  const bool named = PeerLink::QueryName(window, PeerProtocol::QUERY_NAME, name);
  const bool unique = PeerLink::QueryName(window, PeerProtocol::QUERY_UNIQUE_NAME, uniqueName);
  std::printf("%p  %s  %s\n", static_cast<void*>(window), named ? name.c_str() : "(no answer)",
              unique ? uniqueName.c_str() : "(no answer)");
  return TRUE;
}

int listPeers() {
  if (!CtlSession::open(options.name)) {
    std::fprintf(stderr, "quilmctl: could not create the peer window\n");
    return 2;
  }
  EnumWindows(printPeer, 0);
  return 0;
}

int decode(const std::string& text) {
  Value packed{std::string_view(text)};
  Value value = PackText::unpack(packed);
  std::printf("%s\n", value.toText().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  if (!parseCtlOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "quilmctl: %s\n\n%s", error.c_str(), kCtlUsage);
    return 2;
  }
  const std::string& action = options.action;
  const auto& words = options.words;
  if (action == "help") return std::printf("%s", kCtlUsage), 0;
  if (action == "peers") return listPeers();
  if (action == "decode") return decode(words[0]);
  if (action == "encode") {
    std::printf("%s\n",
                CtlSession::packCommand(words[0], words.size() > 1 ? words[1] : "").c_str());
    return 0;
  }
  if (action == "send") return runCommand(words[0], words.size() > 1 ? words[1] : "");
  return runCommand(action, words.empty() ? "" : words[0]);
}
