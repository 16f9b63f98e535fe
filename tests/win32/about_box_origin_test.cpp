// Where the About box goes to be centred: signed halves truncated toward
// zero, which differs from rounding down once the box is wider or taller
// than the desktop.
#include <gtest/gtest.h>

#include "app/AboutBox.h"

namespace {

struct OriginCase {
  const char* name;
  int width, height;
  RECT desktop;
  POINT origin;
};

const OriginCase kCases[] = {
    {"even differences", 340, 92, {0, 0, 800, 600}, {230, 254}},
    {"odd differences truncate", 341, 93, {0, 0, 800, 600}, {229, 253}},
    {"one pixel too wide truncates to zero", 301, 201, {0, 0, 300, 200}, {0, 0}},
    {"three pixels too wide truncates toward zero", 303, 205, {0, 0, 300, 200}, {-1, -2}},
    {"desktop left of zero", 342, 93, {-1024, -10, 800, 600}, {-283, 248}},
};

TEST(AboutBoxOrigin, TableOfSizesAndDesktops) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    POINT got = AboutBoxOrigin(c.width, c.height, c.desktop);
    EXPECT_EQ(got.x, c.origin.x);
    EXPECT_EQ(got.y, c.origin.y);
  }
}

}  // namespace
