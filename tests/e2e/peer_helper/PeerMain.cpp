// e2e_peer.exe: a peer process for the hardening tests. Each mode is one
// kind of Quilm window: a plain listener, misbehaving listeners, a flood
// sender and a hostile sender. It prints what it saw as "key value" lines on
// stdout and ends with 0 when its own part went as planned, 1 when not, 2 on
// bad usage (also when started with no arguments, as the sentinel command).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../EventLetters.h"
#include "HelperWindow.h"
#include "HostileMessages.h"
#include "MuteWindows.h"
#include "StrayChatter.h"
#include "WireFacts.h"

namespace {

constexpr char kUsage[] =
    "usage: e2e_peer listen NAME RELEASE           (until released or the sentinel)\n"
    "       e2e_peer impostor NAME RELEASE OTHER_NAME\n"
    "       e2e_peer hang NAME RELEASE query|text\n"
    "       e2e_peer vanish NAME\n"
    "       e2e_peer stray NAME RELEASE STRAY_NAME\n"
    "       e2e_peer nest NAME RELEASE COMMAND_ID answer|refuse|owe   (until released or the "
    "sentinel)\n"
    "       e2e_peer anonymous NAME RELEASE   (until released or the sentinel)\n"
    "       e2e_peer selfask NAME RELEASE     (until released or the sentinel)\n"
    "       e2e_peer chatter NAME RELEASE     (until released or the sentinel)\n"
    "       e2e_peer slowtext NAME RELEASE\n"
    "       e2e_peer mute COUNT RELEASE\n"
    "       e2e_peer flood NAME GO COUNT\n"
    "       e2e_peer hostile NAME SEED COUNT\n";

constexpr DWORD kSendTimeoutMs = 5000;
constexpr DWORD kLongestRunMs = 120000;

HANDLE wakeEvent = nullptr;

HWND findPlayer() { return FindWindowA(WireFacts::kPeerClass, WireFacts::kPlayerTitle); }

// Outcome of one send to the player.
struct SendCounts {
  int sent = 0;
  int accepted = 0;  // the player's result was 1
  int refused = 0;   // the player's result was 0
  int failed = 0;    // the send itself failed or timed out: the player did not answer
  void count(HWND player, ULONG_PTR kind, const std::string& bytes) {
    COPYDATASTRUCT data{kind, static_cast<DWORD>(bytes.size()), const_cast<char*>(bytes.data())};
    DWORD_PTR result = 0;
    ++sent;
    if (!SendMessageTimeoutA(player, WM_COPYDATA, reinterpret_cast<WPARAM>(HelperWindow::window()),
                             reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, kSendTimeoutMs,
                             &result))
      ++failed;
    else if (result == 1)
      ++accepted;
    else
      ++refused;
  }
  void print() const {
    std::printf("sent %d accepted %d refused %d failed %d\n", sent, accepted, refused, failed);
  }
};

// A well-formed command as a peer sends it: the text and its NUL.
std::string asSent(const std::string& text) { return std::string(text.c_str(), text.size() + 1); }

bool sentinelSeen() { return HelperWindow::letters().find(kSucceeded) != std::string::npos; }
bool wokenUp() { return WaitForSingleObject(wakeEvent, 0) == WAIT_OBJECT_0; }
bool wokenUpOrSentinelSeen() { return wokenUp() || sentinelSeen(); }

std::string ownPath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

// The command that closes a run: its event, "ExecueSucceed", comes after the
// events of everything sent before it. Starting this program with no
// arguments only prints the usage.
std::string sentinelCommand() { return packedCommand("execute", ownPath()); }

bool fits(const std::string& packed) {
  if (packed.size() + 1 <= 127) return true;
  std::fprintf(stderr, "e2e_peer: command too long for the wire: %s\n", packed.c_str());
  return false;
}

void printReceived() {
  std::printf("queries %d\n", HelperWindow::queriesSeen());
  std::printf("received %s\n", HelperWindow::letters().c_str());
}

// Listens (as configured) until the test sets RELEASE or, when told to,
// until the closing sentinel's event came; then reports.
int listen(const HelperConfig& config, const char* release, bool untilSentinel) {
  HelperConfig wanted = config;
  wanted.release = wakeEvent = OpenEventA(SYNCHRONIZE, FALSE, release);
  if (wakeEvent == nullptr || !HelperWindow::create(wanted)) return 1;
  const bool done = HelperWindow::serveUntil(untilSentinel ? wokenUpOrSentinelSeen : wokenUp,
                                             kLongestRunMs, wakeEvent);
  printReceived();
  return done ? 0 : 1;
}

int flood(const std::string& name, const char* go, int count) {
  HelperConfig config;
  config.uniqueName = name;
  wakeEvent = OpenEventA(SYNCHRONIZE, FALSE, go);
  if (wakeEvent == nullptr || !HelperWindow::create(config)) return 1;
  if (!HelperWindow::serveUntil(wokenUp, kLongestRunMs, wakeEvent)) return 1;
  HWND player = findPlayer();
  SendCounts counts;
  for (int i = 0; i < count; ++i) {
    const std::string path = "C:\\quilm-missing\\flood-" + std::to_string(GetCurrentProcessId()) +
                             "-" + std::to_string(i) + ".txt";
    counts.count(player, 3, asSent(packedCommand("execute", path)));
  }
  // The test sends the sentinel once it has seen every flood event.
  const bool ended = HelperWindow::serveUntil(sentinelSeen, kLongestRunMs);
  counts.print();
  printReceived();
  return ended && counts.failed == 0 ? 0 : 1;
}

// Sends the hostile stream with well-formed commands among it. Its own
// window is no target: it only gives the messages a sender, as peers do.
int hostile(const std::string& name, std::uint32_t seed, int count) {
  HelperConfig config;
  config.uniqueName = name;
  if (!HelperWindow::create(config)) return 1;
  HWND player = findPlayer();
  if (player == nullptr) return 1;

  // A file that exists but whose type nothing opens: a second event name, so
  // that the order of the events shows and not only their number.
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string unknownType =
      std::string(temp) + "quilm-e2e-" + std::to_string(GetCurrentProcessId()) + ".qzx";
  HANDLE file =
      CreateFileA(unknownType.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  CloseHandle(file);
  if (!fits(packedCommand("execute", unknownType)) || !fits(sentinelCommand())) return 1;

  HostileMessages stream(seed);
  SendCounts hostileCounts, commandCounts;
  std::string expected;
  for (int i = 0; i < count; ++i) {
    if (i % 10 == 9) {
      const bool noAssociation = stream.below(4) == 0;
      const std::string path =
          noAssociation ? unknownType : "C:\\quilm-missing\\hostile-" + std::to_string(i) + ".txt";
      commandCounts.count(player, 3, asSent(packedCommand("execute", path)));
      expected += noAssociation ? kNoAssociation : kFileNotFound;
    }
    const HostileMessage message = stream.next();
    hostileCounts.count(player, message.kind, message.bytes);
  }
  commandCounts.count(player, 3, asSent(sentinelCommand()));
  expected += kSucceeded;
  // The player runs the commands later, from its queue: the test removes
  // the file once their events are in.
  std::printf("unknown-type %s\n", unknownType.c_str());
  std::printf("hostile ");
  hostileCounts.print();
  std::printf("commands ");
  commandCounts.print();
  std::printf("expected %s\n", expected.c_str());
  printReceived();
  std::fflush(stdout);
  return commandCounts.accepted == commandCounts.sent && hostileCounts.failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto usage = [] {
    std::fputs(kUsage, stdout);
    return 2;
  };
  if (args.size() < 2) return usage();
  const std::string& mode = args[0];
  HelperConfig config;
  config.uniqueName = args[1];
  if (mode == "listen" && args.size() == 3) return listen(config, args[2].c_str(), true);
  if (mode == "impostor" && args.size() == 4) {
    config.answerAs = args[3];
    return listen(config, args[2].c_str(), false);
  }
  if (mode == "hang" && args.size() == 4 && (args[3] == "query" || args[3] == "text")) {
    config.misbehaviour = args[3] == "query" ? Misbehaviour::HangOnQuery : Misbehaviour::HangOnText;
    return listen(config, args[2].c_str(), false);
  }
  if (mode == "stray" && args.size() == 4) {
    config.misbehaviour = Misbehaviour::StrayAfterAnswer;
    config.stray = args[3];
    return listen(config, args[2].c_str(), false);
  }
  if (mode == "nest" && args.size() == 5 &&
      (args[4] == "answer" || args[4] == "refuse" || args[4] == "owe")) {
    config.misbehaviour = Misbehaviour::NestCommand;
    config.nestCommand = static_cast<WORD>(std::atoi(args[3].c_str()));
    config.refuseNested = args[4] == "refuse";
    config.oweAnswers = args[4] == "owe";
    return listen(config, args[2].c_str(), true);
  }
  if (mode == "anonymous" && args.size() == 3) {
    config.anonymous = true;
    return listen(config, args[2].c_str(), true);
  }
  if (mode == "selfask" && args.size() == 3) {
    config.anonymous = config.askAskerItself = true;
    const int code = listen(config, args[2].c_str(), true);
    std::printf("selfasks %d\nselfanswers %d\n", HelperWindow::selfAsks(),
                HelperWindow::selfAnswers());
    return code;
  }
  if (mode == "chatter" && args.size() == 3) {
    StrayChatter::start(config.uniqueName);
    const int code = listen(config, args[2].c_str(), true);
    std::printf("strays %d\n", StrayChatter::stop());
    return code;
  }
  if (mode == "slowtext" && args.size() == 3) {
    config.misbehaviour = Misbehaviour::HangOnEveryText;
    return listen(config, args[2].c_str(), false);
  }
  if (mode == "mute" && args.size() == 3) {
    wakeEvent = OpenEventA(SYNCHRONIZE, FALSE, args[2].c_str());
    if (wakeEvent == nullptr || !MuteWindows::create(std::atoi(args[1].c_str()), wakeEvent))
      return 1;
    const bool released = HelperWindow::serveUntil(wokenUp, kLongestRunMs, wakeEvent);
    std::printf("queries %d\n", MuteWindows::queriesSeen());
    return released ? 0 : 1;
  }
  if (mode == "vanish" && args.size() == 2) {
    config.misbehaviour = Misbehaviour::VanishAfterQuery;
    if (!HelperWindow::create(config)) return 1;
    HelperWindow::serveUntil([] { return false; }, kLongestRunMs);
    return 1;  // only reached when no one ever asked
  }
  if (mode == "flood" && args.size() == 4)
    return flood(args[1], args[2].c_str(), std::atoi(args[3].c_str()));
  if (mode == "hostile" && args.size() == 4)
    return hostile(args[1], static_cast<std::uint32_t>(std::strtoul(args[2].c_str(), nullptr, 10)),
                   std::atoi(args[3].c_str()));
  return usage();
}
