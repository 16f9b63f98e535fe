// Every send of this program to another process: bounded by kSendTimeoutMs,
// so that a hung peer is given up on, and without SMTO_BLOCK, so that the
// peer's nested answer to our name query is still received while we wait.
#pragma once

#include <windows.h>

// True when the target handled the message in time; result is its answer
// (0 when the send failed or timed out).
bool SendBounded(HWND target, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result);
