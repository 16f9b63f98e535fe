// The exes' own import slot for GetTickCount64. The static pthread runtime
// calls GetTickCount64 through the slot `__imp__GetTickCount64@0`; defined
// here, in an object the linker reads before any library, it points at
// TickCount::Now, and the linker never takes kernel32's import of it, which
// Windows XP lacks. Linked into QuilmPlayer.exe and quilmctl.exe only; a
// direct call of GetTickCount64 from our own code would pull kernel32's
// import too and fail the link as a duplicate, so it cannot slip back in.
#include "runtime/TickCount.h"

extern "C" {
extern ULONGLONG(WINAPI* const importedGetTickCount64)() __asm__("__imp__GetTickCount64@0");
ULONGLONG(WINAPI* const importedGetTickCount64)() = TickCount::Now;
}
