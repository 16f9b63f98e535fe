// A fixture for suites that share one running player: it starts before the
// suite's first test and ends by the tray menu's "Exit" after its last,
// which must give exit code 0, so every suite also checks a clean exit.
#pragma once

#include <gtest/gtest.h>

#include "PlayerProcess.h"

class RunningPlayer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    player = new PlayerProcess;
    ASSERT_TRUE(player->start());
    ASSERT_NE(player->waitForWindow(), nullptr);
  }
  static void TearDownTestSuite() {
    DWORD code = kNotYetEnded;
    EXPECT_TRUE(player->exit(code));
    EXPECT_EQ(code, 0u);
    delete player;
    player = nullptr;
  }
  static HWND target() { return player->window(); }

  static inline PlayerProcess* player = nullptr;
};
