// bench_memory: the player's private bytes right after start (once it has
// answered a command) and after 10,000 commands, each answered by its
// event, next to the bare hidden-window program's private bytes.
#include <cstdio>

#include "BenchPeer.h"
#include "BenchSupport.h"
#include "PackedCommand.h"
#include "PlayerSession.h"
#include "ProcessFigures.h"

namespace {

constexpr int kCommands = 10000;
constexpr int kBatch = 100;  // sent back to back, then their events awaited

std::string kib(double bytes) { return Bench::format("%.0f KiB", bytes / 1024.0); }

}  // namespace

int main() {
  PlayerSession player;
  if (!player.start() || !player.executeMissing())
    return std::fprintf(stderr, "bench_memory: the player did not start\n"), 1;
  Bench::Program bareProgram;
  HWND bare = bareProgram.start("bench_bare.exe")
                  ? Bench::waitForWindow(Bench::kBareClass, Bench::kBareTitle)
                  : nullptr;
  if (!bare) return std::fprintf(stderr, "bench_memory: bench_bare did not start\n"), 1;
  const size_t atStart = privateBytes(player.process());
  const size_t bareBytes = privateBytes(bareProgram.process());
  Bench::row("private bytes after start (vs. bare window)", kib(atStart), kib(bareBytes),
             static_cast<double>(atStart) / bareBytes);

  for (int sent = 0; sent < kCommands; sent += kBatch) {
    const int before = BenchPeer::received();
    for (int i = 0; i < kBatch; ++i)
      player.send("execute", "C:\\quilm-missing\\memory-" + std::to_string(sent + i) + ".txt");
    if (!player.waitEvents(before + kBatch))
      return std::fprintf(stderr, "bench_memory: events missing after %d commands\n", sent), 1;
  }
  const size_t after = privateBytes(player.process());
  const double grown = static_cast<double>(after) - static_cast<double>(atStart);
  Bench::row("private bytes after 10,000 commands (vs. after start)",
             kib(after) + " (" + (grown >= 0 ? "+" : "-") + kib(grown >= 0 ? grown : -grown) + ")",
             kib(atStart), static_cast<double>(after) / atStart, "+0 KiB");
  bareProgram.stop(bare, false);
  return 0;
}
