// bench_media: what an open media file costs the player on the engine of
// this run (QUILM_BENCH_ENGINE names it; scripts/bench runs it once as is,
// on DirectShow, and once with Wine's DirectShow disabled, on the Media
// Foundation fallback): its private bytes and threads with a file open and
// after close, next to the same player with no media, and its CPU time
// over 10 s with the file paused.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "BenchPeer.h"
#include "BenchSupport.h"
#include "PackedCommand.h"
#include "PlayerSession.h"
#include "ProcessFigures.h"
#include "WavFile.h"

namespace {

constexpr DWORD kIdleMs = 10000;

std::string kib(double bytes) { return Bench::format("%.0f KiB", bytes / 1024.0); }

}  // namespace

int main() {
  const char* named = std::getenv("QUILM_BENCH_ENGINE");
  const std::string engine = named != nullptr ? named : "DirectShow";
  PlayerSession player;
  if (!player.start() || !player.executeMissing())
    return std::fprintf(stderr, "bench_media: the player did not start\n"), 1;
  Bench::sit(1000);
  const size_t none = privateBytes(player.process());
  const int noneThreads = threadCount(player.id());

  const std::wstring wav = testMediaPath(L"media_bench.wav");
  if (!writeWav(wav, 60.0)) return std::fprintf(stderr, "bench_media: cannot write the tone\n"), 1;
  player.send("open", ansiPath(wav));
  if (!player.waitForEvent("MediaSucceedOpen"))
    return std::fprintf(stderr, "bench_media: open failed\n"), 1;
  Bench::sit(1000);
  const size_t open = privateBytes(player.process());
  Bench::row(engine + ": private bytes with a file open (vs. no media)", kib(open), kib(none),
             static_cast<double>(open) / none);
  Bench::row(engine + ": threads with a file open (vs. no media)",
             Bench::format("%.0f", threadCount(player.id())), Bench::format("%.0f", noneThreads),
             static_cast<double>(threadCount(player.id())) / noneThreads);

  player.send("play", "");
  player.send("pause", "");
  if (!player.waitForEvent("MediaSucceedPause"))
    return std::fprintf(stderr, "bench_media: pause failed\n"), 1;
  Bench::sit(1000);
  const double threadBefore = Bench::threadCpuMs(player.mainThread());
  const double playerBefore = Bench::cpuMs(player.id());
  Bench::sit(kIdleMs);
  const double threadSpent = Bench::threadCpuMs(player.mainThread()) - threadBefore;
  const double playerSpent = Bench::cpuMs(player.id()) - playerBefore;
  Bench::row(engine + ": CPU time over 10 s paused, main loop thread",
             Bench::format("%.0f ms", threadSpent), "-", 0, "0 ms");
  Bench::row(engine + ": CPU time over 10 s paused, whole process",
             Bench::format("%.0f ms", playerSpent), "-", 0);

  player.send("close", "");
  player.executeMissing();
  Bench::sit(1000);
  const size_t closed = privateBytes(player.process());
  Bench::row(engine + ": private bytes after close (vs. no media)", kib(closed), kib(none),
             static_cast<double>(closed) / none);
  player.stop();
  removeTestMediaFolder();
  return 0;
}
