// bench_startup: from process start to the first answered name query, for
// the player and for the bare hidden-window program, started in turn; the
// median of several starts each (the first start of each is a warm-up and
// not counted).
#include <cstdio>
#include <string>

#include "BenchPeer.h"
#include "BenchSupport.h"
#include "Samples.h"

namespace {

constexpr int kStarts = 20;

// Milliseconds to the first answer, or a negative number when none came.
double startToAnswer(const char* exe, const char* windowClass, const char* title, HWND asker) {
  Bench::Program program;
  const int before = BenchPeer::answers();
  const double started = Bench::nowMs();
  if (!program.start(exe)) return -1;
  HWND window = nullptr;
  const bool answered = Bench::serveUntil(
      [&] {
        if (!window) window = FindWindowA(windowClass, title);
        if (!window) return false;
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(window, Bench::kNameQuery, reinterpret_cast<WPARAM>(asker),
                                   Bench::kUniqueName, SMTO_ABORTIFHUNG, 5000, &result) &&
               result != 0 && BenchPeer::answers() > before;
      },
      30000, 1);
  const double spent = Bench::nowMs() - started;
  program.stop(window, std::string(exe) == "QuilmPlayer.exe");
  return answered ? spent : -1;
}

}  // namespace

int main() {
  if (FindWindowA(Bench::kPeerClass, Bench::kPlayerTitle))
    return std::fprintf(stderr, "bench_startup: a player already runs here\n"), 1;
  HWND asker = BenchPeer::create("bench_startup");
  Bench::Paired starts;
  if (!Bench::alternate(
          1, kStarts,
          [&] {
            return startToAnswer("QuilmPlayer.exe", Bench::kPeerClass, Bench::kPlayerTitle, asker);
          },
          [&] {
            return startToAnswer("bench_bare.exe", Bench::kBareClass, Bench::kBareTitle, asker);
          },
          starts))
    return std::fprintf(stderr, "bench_startup: no answer after a start\n"), 1;
  const Bench::Figures p = Bench::figures(starts.player), b = Bench::figures(starts.baseline);
  Bench::row("start to first answered name query, median of " + std::to_string(kStarts) +
                 " (vs. bare window)",
             Bench::format("%.0f ms", p.median), Bench::format("%.0f ms", b.median),
             p.median / b.median, "<= 1.3");
  return 0;
}
