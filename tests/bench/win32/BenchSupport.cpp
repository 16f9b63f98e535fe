// BenchSupport. Programs are ended by their own process handle, never by
// name, so a benchmark cannot touch anyone else's player.
#include "BenchSupport.h"

#include "PumpUntil.h"
#include "WireFacts.h"

#include <tlhelp32.h>

#include <cstdio>

namespace Bench {

// The frequency is fixed while the system runs, so it is read once. At 10,000,000 ticks a second,
// ticksPerMs is 10,000 and 25,000 ticks make 2.5 ms.
double nowMs() {
  static const double ticksPerMs = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / ticksPerMs;
}

namespace {

// A FILETIME counts 100 ns units, 10,000 to the millisecond: 156,250 units are 15.625 ms.
double fileTimeMs(const FILETIME& time) {
  ULARGE_INTEGER value;
  value.LowPart = time.dwLowDateTime;
  value.HighPart = time.dwHighDateTime;
  return static_cast<double>(value.QuadPart) / 10000.0;
}

}  // namespace

void Program::stop(HWND window, bool player) {
  if (!child_.process()) return;
  if (window)
    PostMessageA(window, player ? WM_COMMAND : WM_CLOSE, player ? WireFacts::kExitCommand : 0, 0);
  if (!child_.finish(20000)) child_.kill();
}

bool serveUntil(const std::function<bool()>& done, DWORD timeoutMs, DWORD pollMs) {
  return pumpUntil(done, timeoutMs, pollMs);
}

void sit(DWORD ms) {
  serveUntil([] { return false; }, ms, ms);
}

HWND waitForWindow(const char* windowClass, const char* title, DWORD timeoutMs) {
  HWND found = nullptr;
  // Polls every 1 ms instead of the default 10, for a finer start-up time; on a timeout found is
  // still null.
  serveUntil([&] { return (found = FindWindowA(windowClass, title)) != nullptr; }, timeoutMs, 1);
  return found;
}

double cpuMs(DWORD processId) {
  // The snapshot holds the threads of every process, hence the owner test below. Ended threads
  // drop out of the sum, so a later reading can be smaller. Without a snapshot the result is -1.
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1.0;
  double spent = 0.0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != processId) continue;
    HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
    if (thread == nullptr) continue;
    spent += threadCpuMs(thread);
    CloseHandle(thread);
  }
  CloseHandle(snapshot);
  return spent;
}

double threadCpuMs(HANDLE thread) {
  FILETIME created, ended, kernel, user;
  if (!GetThreadTimes(thread, &created, &ended, &kernel, &user)) return 0.0;
  return fileTimeMs(kernel) + fileTimeMs(user);
}

// The pattern must hold exactly one conversion, for a double; text beyond 63 characters is cut.
std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

void row(const std::string& what, const std::string& player, const std::string& baseline,
         double ratio, const std::string& goal) {
  std::printf("| %s | %s | %s | %s | %s |\n", what.c_str(), player.c_str(), baseline.c_str(),
              ratio > 0 ? format("%.2f", ratio).c_str() : "-", goal.c_str());
  // Redirected output is buffered, so each row is flushed to appear as soon as it is measured.
  std::fflush(stdout);
}

}  // namespace Bench
