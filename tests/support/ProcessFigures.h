// What a test or benchmark reads off another process: its private bytes and
// how many threads it has. The end-to-end tests hold the player to these
// figures (no growth per command, no thread per failed open), and the
// benchmarks print them.
#pragma once

#include <windows.h>

#include <cstddef>

// The process's private bytes (what GetProcessMemoryInfo calls
// PagefileUsage); 0 when they cannot be read.
size_t privateBytes(HANDLE process);
// The threads of the process with this id; -1 when they cannot be listed.
int threadCount(DWORD processId);
