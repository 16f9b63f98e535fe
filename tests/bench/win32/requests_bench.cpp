// bench_requests: the Wine server requests that one "execute" event costs
// the player's thread and the protocol's floor's thread. Run on a server
// started with request tracing (scripts/bench does): this program only
// drives the commands, marks where the counted stretch begins and ends
// with named events (create_event requests, seen in the trace with their
// names) and prints, for each program, the thread to count, the number of
// events and the two marks; scripts/bench counts the trace between them.
// The player and the floor each run alone beside the receiver, so that one
// name query per event is the protocol's whole work.
#include <cstdio>
#include <string>

#include "BenchPeer.h"
#include "BenchSupport.h"
#include "PackedCommand.h"
#include "PlayerSession.h"

namespace {

constexpr int kFirstCommands = 20;  // the shell's code is loaded: not counted
constexpr int kEvents = 120;
// After an event, the rest of the player's walk ends before the next
// command, as a peer that waits for its event sees it.
constexpr DWORD kQuietMs = 30;
constexpr char kMissingFile[] = "C:\\quilm-missing\\bench.txt";
const std::string kExpected = packedEvent("ExecueErrorFileNotFound");

bool fail(const char* what) {
  std::fprintf(stderr, "bench_requests: %s\n", what);
  return false;
}

// A named event's creation: a create_event request whose name is in the trace.
std::string mark(const std::string& name) {
  const std::string full = "quilm-requests-" + name;
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, full.c_str());
  if (event) CloseHandle(event);
  return full;
}

bool quiet() {
  Bench::serveUntil([] { return false; }, kQuietMs, kQuietMs);
  return true;
}

// Sends "execute" from the receiver to target and waits for its event.
bool oneEvent(HWND receiver, HWND target) {
  const int before = BenchPeer::received();
  if (!BenchPeer::sendText(receiver, target, packedCommand("execute", kMissingFile))) return false;
  if (!Bench::serveUntil([&] { return BenchPeer::received() > before; }, 10000)) return false;
  return BenchPeer::lastText() == kExpected && quiet();
}

// Warms up, then counts kEvents events between two marks, and prints the line
// that scripts/bench reads: "trace <who> <thread> <events> <begin> <end>".
bool counted(const char* who, DWORD thread, HWND receiver, HWND target) {
  for (int i = 0; i < kFirstCommands; ++i)
    if (!oneEvent(receiver, target)) return fail("no event for a first command");
  quiet();
  const std::string begin = mark(std::string(who) + "-begin");
  for (int i = 0; i < kEvents; ++i)
    if (!oneEvent(receiver, target)) return fail("no event for a counted command");
  const std::string end = mark(std::string(who) + "-end");
  std::printf("trace %s %04lx %d %s %s\n", who, thread, kEvents, begin.c_str(), end.c_str());
  return true;
}

}  // namespace

int main() {
  {
    PlayerSession player;
    if (!player.start()) return fail("the player did not start"), 1;
    if (!counted("player", GetThreadId(player.mainThread()), player.receiver(), player.window()))
      return 1;
  }
  Bench::Program floorProgram;
  HWND floor = floorProgram.start("bench_floor.exe")
                   ? Bench::waitForWindow(Bench::kPeerClass, Bench::kFloorTitle)
                   : nullptr;
  if (!floor) return fail("bench_floor did not start"), 1;
  HWND receiver = BenchPeer::create("bench_rx");
  const bool ok = counted("floor", GetThreadId(floorProgram.mainThread()), receiver, floor);
  floorProgram.stop(floor, false);
  BenchPeer::destroy(receiver);
  return ok ? 0 : 1;
}
