// ConsoleStop: turns Ctrl-C, Ctrl-Break and the closing of the console into
// a request that the program stop, instead of the platform ending it at
// once, so that quilmctl can remove its listener, take down its window and
// say that it stopped.
#pragma once

#include <windows.h>

namespace ConsoleStop {

// From now on the console's stop signals set the stop event.
void install();
// Signalled once a stop was asked; null before install.
HANDLE event();
bool requested();

}  // namespace ConsoleStop
