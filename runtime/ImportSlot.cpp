// The exes' own import slot for GetTickCount64. The static pthread runtime
// calls GetTickCount64 through the slot `__imp__GetTickCount64@0`; defined
// here, in an object the linker reads before any library, it points at
// TickCount::Now, and the linker never takes kernel32's import of it, which
// Windows XP lacks. Linked into QuilmPlayer.exe and quilmctl.exe only. Our
// own code never names GetTickCount64: it builds against the XP API, whose
// headers do not declare it; the release_imports test shows that no import
// of it comes back by any other road.
#include "runtime/TickCount.h"

extern "C" {
extern ULONGLONG(WINAPI* const importedGetTickCount64)() __asm__("__imp__GetTickCount64@0");
ULONGLONG(WINAPI* const importedGetTickCount64)() = TickCount::Now;
}
