// The player started in the test's own process, as PlayerApp::Run starts it
// but without entering its main loop: COM, the hidden window and every hook,
// with the shell's "open" replaced. Header-only, as PumpUntil.h; a failed
// start-up is a fatal test failure.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include "app/AppSeams.h"
#include "app/PlayerApp.h"

inline void startPlayerHere(ShellExecuteFn shell) {
  CoInitialize(nullptr);
  PlayerApp& app = thePlayerApp;
  ASSERT_NE(app.InitApplication(GetModuleHandleA(nullptr)), 0);
  ASSERT_EQ(app.InitInstance(GetModuleHandleA(nullptr)), 1);
  theAppSeams.shellExecute = shell;
}
