// bench_latency: how long a peer waits for the answer to a command. From
// sending "execute" of a missing file to receiving its event, taken in turn
// with a bare WM_COPYDATA send and reply between two processes, sample by
// sample, from several player processes in turn. The desktop holds the
// receiver alone or with windows of other classes (the two take turns),
// then among other peer windows; the receiver always comes last in the
// window order, so an early event means the player asked it first. On the
// receiver's own desktop the player also takes turns with the protocol's
// floor (bench_floor), which makes only the calls that any program must
// make for the same command and event.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchPeer.h"
#include "BenchSupport.h"
#include "DesktopCrowd.h"
#include "PackedCommand.h"
#include "PlayerSession.h"
#include "Samples.h"

namespace {

// Commands first sent and not kept: the player loads the shell's code.
constexpr int kFirstCommands = 20;
constexpr int kWarmUp = 3;   // pairs after each change of the desktop, not kept
constexpr int kPairs = 300;  // per desktop
// Each player process runs a little faster or slower than the next, so the
// samples come from several in turn.
constexpr int kPlayers = 3;
// The desktops with and without windows of other classes take turns in
// blocks, so that a change in the machine's load weighs on both alike.
constexpr int kBlocks = 4;  // per player
constexpr int kBlockPairs = kPairs / kPlayers / kBlocks;
// Wine's own work after 32 windows were made or destroyed lands on the
// benchmark's CPU; without this pause it weighs on the first samples.
constexpr DWORD kSettleMs = 200;
constexpr int kDesktopWindows = 32;
constexpr char kMissingFile[] = "C:\\quilm-missing\\bench.txt";
constexpr char kExpectedEvent[] = "ExecueErrorFileNotFound";
const std::string kBareText = packedEvent("MediaSucceedPlay");

struct Round {
  Bench::Paired toEvent;     // the player's command to event, and the bare round trip
  std::vector<double> free;  // the player's command until it is free for the next one
};

struct Rounds {
  Round alone;          // the receiver is the only peer window
  Bench::Paired floor;  // the player and the floor, with the floor's window
  Round withOthers;     // and windows of other classes
  Round crowded;        // the receiver among other peer windows
};

bool expectedEvent(const char* from) {
  if (BenchPeer::lastText() == packedEvent(kExpectedEvent)) return true;
  std::fprintf(stderr, "bench_latency: %s sent %s\n", from, BenchPeer::lastText().c_str());
  return false;
}

// One command and its event; the player is free again before it returns, so
// that the rest of a walk never weighs on the next sample.
double commandSample(PlayerSession& player, std::vector<double>& free) {
  const int before = BenchPeer::received();
  const double sent = Bench::nowMs();
  if (!player.send("execute", kMissingFile) || !player.waitEvents(before + 1)) return -1;
  const double toEvent = Bench::nowMs() - sent;
  if (!expectedEvent("the player")) return -1;
  if (!player.awaitFree()) return -1;
  free.push_back(Bench::nowMs() - sent);
  return toEvent;
}

double bareSample(HWND from, HWND bare) {
  const int before = BenchPeer::received();
  const double sent = Bench::nowMs();
  if (!BenchPeer::sendText(from, bare, kBareText)) return -1;
  if (!Bench::serveUntil([&] { return BenchPeer::received() > before; }, 10000)) return -1;
  return Bench::nowMs() - sent;
}

// The same command sent the same way to the floor, to its event.
double floorSample(HWND from, HWND floor) {
  const int before = BenchPeer::received();
  const double sent = Bench::nowMs();
  if (!BenchPeer::sendText(from, floor, packedCommand("execute", kMissingFile))) return -1;
  if (!Bench::serveUntil([&] { return BenchPeer::received() > before; }, 10000)) return -1;
  const double toEvent = Bench::nowMs() - sent;
  return expectedEvent("the floor") ? toEvent : -1;
}

// Adds pairs of samples to round on the desktop as crowd left it.
bool measure(PlayerSession& player, HWND bare, const DesktopCrowd& crowd, int pairs, Round& round) {
  if (!crowd.placeLast(player.receiver())) return false;
  Bench::serveUntil([] { return false; }, kSettleMs, kSettleMs);
  std::vector<double> free;
  if (!Bench::alternate(
          kWarmUp, pairs, [&] { return commandSample(player, free); },
          [&] { return bareSample(player.receiver(), bare); }, round.toEvent))
    return false;
  round.free.insert(round.free.end(), free.begin() + kWarmUp, free.end());
  return true;
}

std::string ms(const Bench::Figures& f) {
  return Bench::format("%.3f ms", f.median) + Bench::format(", p90 %.3f", f.p90);
}

void latencyRow(const std::string& what, const std::vector<double>& player,
                const std::vector<double>& bare, const std::string& goal = "") {
  const Bench::Figures p = Bench::figures(player), b = Bench::figures(bare);
  Bench::row(what + " (vs. bare send and reply)", ms(p), ms(b), p.median / b.median, goal);
}

bool fail(const char* what) {
  std::fprintf(stderr, "bench_latency: %s\n", what);
  return false;
}

}  // namespace

// The player in turn with the floor, on the receiver's desktop with the
// floor's window added (the player's walk asks it after the event is out).
bool floorRound(PlayerSession& player, Bench::Paired& out) {
  Bench::Program floorProgram;
  HWND floor = floorProgram.start("bench_floor.exe")
                   ? Bench::waitForWindow(Bench::kPeerClass, Bench::kFloorTitle)
                   : nullptr;
  if (!floor) return fail("bench_floor did not start");
  bool ok = true;
  // The floor loads the shell's code on its first commands, as the player did.
  for (int i = 0; ok && i < kFirstCommands; ++i) ok = floorSample(player.receiver(), floor) >= 0;
  DesktopCrowd crowd;
  ok = ok && crowd.placeLast(player.receiver());
  Bench::serveUntil([] { return false; }, kSettleMs, kSettleMs);
  std::vector<double> free;  // the walks after the event: measured on their own desktops
  ok = ok && Bench::alternate(
                 kWarmUp, kPairs / kPlayers, [&] { return commandSample(player, free); },
                 [&] { return floorSample(player.receiver(), floor); }, out);
  floorProgram.stop(floor, false);
  return ok || fail("no event with the floor beside the player");
}

// One player process, started afresh, through every desktop.
bool playerRun(HWND bare, Rounds& rounds) {
  PlayerSession player;
  if (!player.start()) return fail("the player did not start");
  for (int i = 0; i < kFirstCommands; ++i)
    if (!player.executeMissing()) return fail("no event for a first command");
  for (int block = 0; block < kBlocks; ++block) {
    {
      DesktopCrowd crowd;
      if (!measure(player, bare, crowd, kBlockPairs, rounds.alone))
        return fail("no event with 1 peer window");
    }
    {
      DesktopCrowd crowd;
      if (!crowd.addOthers(kDesktopWindows) ||
          !measure(player, bare, crowd, kBlockPairs, rounds.withOthers))
        return fail("no event with windows of other classes");
    }
  }
  if (!floorRound(player, rounds.floor)) return false;
  DesktopCrowd crowd;
  // The receiver is one of the peer windows.
  if (!crowd.addPeers(kDesktopWindows - 1) ||
      !measure(player, bare, crowd, kPairs / kPlayers, rounds.crowded))
    return fail("no event with 32 peer windows");
  return true;
}

int main() {
  Bench::Program bareProgram;
  HWND bare = bareProgram.start("bench_bare.exe")
                  ? Bench::waitForWindow(Bench::kBareClass, Bench::kBareTitle)
                  : nullptr;
  if (!bare) return fail("bench_bare did not start"), 1;
  Rounds rounds;
  for (int i = 0; i < kPlayers; ++i)
    if (!playerRun(bare, rounds)) return 1;
  const Bench::Paired& floor = rounds.floor;
  const Round &alone = rounds.alone, &withOthers = rounds.withOthers, &crowded = rounds.crowded;
  const std::string others = std::to_string(kDesktopWindows) + " windows of other classes";
  const std::string peers = std::to_string(kDesktopWindows) + " peer windows";

  latencyRow("\"execute\" of a missing file, 1 peer window: command to event", alone.toEvent.player,
             alone.toEvent.baseline, "<= 2.8");
  const Bench::Figures player = Bench::figures(floor.player),
                       least = Bench::figures(floor.baseline);
  Bench::row(
      "\"execute\" of a missing file: command to event (vs. the protocol's floor: the "
      "shell call, one name query, the event)",
      ms(player), ms(least), player.median / least.median);
  // The two desktops took turns in blocks, so their medians compare directly.
  const Bench::Figures with = Bench::figures(withOthers.toEvent.player);
  const Bench::Figures without = Bench::figures(alone.toEvent.player);
  Bench::row(others + ": command to event with them (vs. 1 peer window alone)", ms(with),
             ms(without), with.median / without.median, "1.00");
  latencyRow(peers + ", the remembered target's event: command to event", crowded.toEvent.player,
             crowded.toEvent.baseline, "<= 4.5");
  latencyRow(peers + ": command until the player is free for the next one", crowded.free,
             crowded.toEvent.baseline);
  bareProgram.stop(bare, false);
  return 0;
}
