// Where the tray menu opens for a taskbar on each edge of the desktop, and
// without a taskbar window at all.
#include <gtest/gtest.h>

#include <optional>

#include "app/MenuPlacement.h"

namespace {

struct PlacementCase {
  const char* name;
  std::optional<RECT> taskbar;
  RECT desktop;
  POINT corner;
};

constexpr RECT kDesk800 = {0, 0, 800, 600};

// Expected corners lie on the bar's inner edge, and 2 pixels inside the far end of the other axis:
// the top bar ends at 802 and 28, giving 800 and 28. A left bar counts as one only if it starts
// below zero; starting at 0 it is handled like a right bar, so x is its left edge, 0.
const PlacementCase kCases[] = {
    {"bottom edge", RECT{0, 570, 800, 600}, kDesk800, {798, 570}},
    {"top edge", RECT{-2, -2, 802, 28}, kDesk800, {800, 28}},
    {"left edge", RECT{-2, -2, 62, 602}, kDesk800, {62, 600}},
    {"right edge", RECT{738, -2, 802, 602}, kDesk800, {738, 600}},
    {"wine virtual desktop bar", RECT{0, 580, 800, 600}, kDesk800, {798, 580}},
    {"top bar reaching the bottom exactly", RECT{-2, -2, 802, 600}, kDesk800, {800, 600}},
    {"left bar starting at zero", RECT{0, -2, 62, 602}, kDesk800, {0, 600}},
    {"no taskbar", std::nullopt, kDesk800, {798, 600}},
    {"no taskbar, desktop left of zero", std::nullopt, RECT{-1024, 0, 800, 600}, {798, 600}},
};

TEST(TrayMenuCorner, TableOfTaskbarsAndDesktops) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A null pointer stands for the missing taskbar; the desktop's right edge less 2 and its
    // bottom are then expected.
    POINT got = TrayMenuCorner(c.taskbar ? &*c.taskbar : nullptr, c.desktop);
    EXPECT_EQ(got.x, c.corner.x);
    EXPECT_EQ(got.y, c.corner.y);
  }
}

}  // namespace
