// The LabelRegistry that nothing fills: both lookups report nothing
// registered and leave their out-parameters alone.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "value/LabelRegistry.h"

namespace {

TEST(LabelRegistry, ReportsNothingRegistered) {
  for (std::int32_t number : {0, 1, -1, 3}) {
    std::string name = "untouched";
    EXPECT_FALSE(LabelRegistry::nameOf(number, name));
    EXPECT_EQ(name, "untouched");
  }
  for (const char* name : {"", "Normal", "Label(3)"}) {
    std::int32_t number = 77;
    EXPECT_FALSE(LabelRegistry::numberOf(name, number));
    EXPECT_EQ(number, 77);
  }
}

}  // namespace
