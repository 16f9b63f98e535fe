// Gives a new window the very handle of a window that this process has just
// destroyed, as happens on a desktop that has made and destroyed some 65,000
// windows since. The window server hands the last freed slot of its handle
// table out first and bumps the slot's 16-bit reuse count each time; menus
// come from the same table and cost a fraction of a window, so menus are made
// and destroyed on the slot until the count has come round to the value just
// before the old one: the next owner of the slot, the new window, gets it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Once a menu has held the handle that comes right before gone (a window
// destroyed already) and has been destroyed again, runs make at once and
// returns what it made: the caller checks that it is gone. Null, with
// failure saying why, when the handle did not come back within a bound of
// cycles. The thread serves the messages sent to it now and then while it
// cycles, so that it never counts as hung.
HWND makeWithHandleOf(HWND gone, const std::function<HWND()>& make, std::string& failure);
