// bench_latency: how long a peer waits for the answer to a command. The
// time from sending "execute" of a missing file to receiving its event,
// with 1, 8 and 32 peer windows of the shared class on the desktop (every
// event asks each of them its name), next to a bare WM_COPYDATA send and
// reply between two processes measured in the same run.
#include <cstdio>
#include <vector>

#include "BenchPeer.h"
#include "BenchSupport.h"
#include "PlayerSession.h"

namespace {

constexpr int kSamples = 300;

std::vector<double> playerSamples(PlayerSession& player) {
  std::vector<double> samples;
  for (int i = 0; i < kSamples; ++i) {
    const double sent = Bench::nowMs();
    if (!player.executeMissing()) break;
    samples.push_back(Bench::nowMs() - sent);
  }
  return samples;
}

std::vector<double> bareSamples(HWND from, HWND bare) {
  std::vector<double> samples;
  for (int i = 0; i < kSamples; ++i) {
    const int before = BenchPeer::received();
    const double sent = Bench::nowMs();
    if (!BenchPeer::sendText(from, bare, "QlmPack:26Ary1Int016StrMediaSucceedPlay")) break;
    if (!Bench::serveUntil([&] { return BenchPeer::received() > before; }, 10000)) break;
    samples.push_back(Bench::nowMs() - sent);
  }
  return samples;
}

}  // namespace

int main() {
  PlayerSession player;
  if (!player.start()) return std::fprintf(stderr, "bench_latency: the player did not start\n"), 1;
  Bench::Program bareProgram;
  HWND bare = bareProgram.start("bench_bare.exe")
                  ? Bench::waitForWindow(Bench::kBareClass, Bench::kBareTitle)
                  : nullptr;
  if (!bare) return std::fprintf(stderr, "bench_latency: bench_bare did not start\n"), 1;
  // The first commands load the shell's code in the player.
  for (int i = 0; i < 20; ++i) player.executeMissing();

  for (int windows : {1, 8, 32}) {
    std::vector<HWND> crowd;
    for (int i = 1; i < windows; ++i)
      crowd.push_back(BenchPeer::create("bench_crowd_" + std::to_string(i)));
    const Bench::Figures command = Bench::figures(playerSamples(player));
    const Bench::Figures bareRound = Bench::figures(bareSamples(player.receiver(), bare));
    const std::string label = "command to event, " + std::to_string(windows) + " peer window" +
                              (windows > 1 ? "s" : "") + " (vs. bare send and reply)";
    Bench::row(label + ", median", Bench::format("%.2f ms", command.median),
               Bench::format("%.2f ms", bareRound.median), command.median / bareRound.median);
    Bench::row(label + ", p90", Bench::format("%.2f ms", command.p90),
               Bench::format("%.2f ms", bareRound.p90), command.p90 / bareRound.p90);
    for (HWND window : crowd) BenchPeer::destroy(window);
  }
  bareProgram.stop(bare, false);
  return 0;
}
