// The peer message layer: received texts become a command and an argument
// value for the command callback; events become packed Array texts sent to
// every peer with the target unique name.
#pragma once

#include <windows.h>

int OnPeerText(WPARAM wParam, LPARAM lParam);
