// bench_idle: what the player costs while it waits. Its CPU time over 10 s
// with no media, and over 10 s with a media file opened and paused (the
// main loop then also waits on the media graph's event handle), next to the
// bare hidden-window program's CPU time over the same 10 s.
#include <cstdio>

#include "BenchPeer.h"
#include "BenchSupport.h"
#include "PackedCommand.h"
#include "PlayerSession.h"
#include "WavFile.h"

namespace {

constexpr DWORD kIdleMs = 10000;

// The player's own thread (its main loop) and the whole process: with
// media, the graph runs worker threads of its own. The goals are those of
// the thread with media and of the whole process without.
void measure(const char* what, PlayerSession& player, DWORD bare, bool media) {
  const double threadBefore = Bench::threadCpuMs(player.mainThread());
  const double playerBefore = Bench::cpuMs(player.id());
  const double bareBefore = Bench::cpuMs(bare);
  Bench::sit(kIdleMs);
  const double threadSpent = Bench::threadCpuMs(player.mainThread()) - threadBefore;
  const double playerSpent = Bench::cpuMs(player.id()) - playerBefore;
  const double bareSpent = Bench::cpuMs(bare) - bareBefore;
  auto ratio = [&](double spent) { return bareSpent > 0 ? spent / bareSpent : 0; };
  Bench::row(
      std::string("CPU time over 10 s idle, ") + what + ", main loop thread (vs. bare window)",
      Bench::format("%.0f ms", threadSpent), Bench::format("%.0f ms", bareSpent),
      ratio(threadSpent), media ? "0 ms" : "");
  Bench::row(std::string("CPU time over 10 s idle, ") + what + ", whole process (vs. bare window)",
             Bench::format("%.0f ms", playerSpent), Bench::format("%.0f ms", bareSpent),
             ratio(playerSpent), media ? "" : "0 ms");
}

}  // namespace

int main() {
  PlayerSession player;
  if (!player.start()) return std::fprintf(stderr, "bench_idle: the player did not start\n"), 1;
  Bench::Program bareProgram;
  HWND bare = bareProgram.start("bench_bare.exe")
                  ? Bench::waitForWindow(Bench::kBareClass, Bench::kBareTitle)
                  : nullptr;
  if (!bare) return std::fprintf(stderr, "bench_idle: bench_bare did not start\n"), 1;
  // Both settle after their start first.
  Bench::sit(2000);
  measure("no media", player, bareProgram.id(), false);

  const std::wstring wav = testMediaPath(L"idle.wav");
  if (!writeWav(wav, 60.0))
    return std::fprintf(stderr, "bench_idle: cannot write %ls\n", wav.c_str()), 1;
  player.send("open", ansiPath(wav));
  if (!player.waitForEvent("MediaSucceedOpen"))
    return std::fprintf(stderr, "bench_idle: open failed\n"), 1;
  player.send("pause", "");
  if (!player.waitForEvent("MediaSucceedPause"))
    return std::fprintf(stderr, "bench_idle: pause failed\n"), 1;
  Bench::sit(1000);
  measure("media paused", player, bareProgram.id(), true);
  player.send("close", "");

  bareProgram.stop(bare, false);
  player.stop();
  removeTestMediaFolder();
  return 0;
}
