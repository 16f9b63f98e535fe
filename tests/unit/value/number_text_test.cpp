// parseNumber, takeNumber and takeNumberAt: the number readers, with their
// wrapping at 32 bits and their stop at a NUL.
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "value/NumberText.h"

namespace {

TEST(ParseNumber, DecimalAndHexadecimal) {
  struct Case {
    std::string text;
    std::int32_t expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"0x1F", 31},
      {"0x1f", 31},
      {"0X1F", 0},
      {"0x", 0},
      {"0x1G", 0},
      {"0xFFFFFFFF", -1},
      {"0x80000000", INT_MIN},
      {"0x100000001", 1},  // wraps
      {"0x-1", 0},
      {"0x 1", 0},
      {"0x1\x83", 0},
      {" 0x1F", 0},  // not at the very start: decimal, stops at 'x'
      {"  -42abc", -42},
      {"\t\n\v\f\r7", 7},
      {"+8", 8},
      {"- 5", 0},
      {"--5", 0},
      {"12", 12},
      {"abc", 0},
      {"", 0},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MIN},  // wraps
      {"-2147483648", INT_MIN},
      {"4294967297", 1},  // wraps
      {"99999999999", 1215752191},
      {std::string("0x1F\0zz", 7), 31},  // a C string ends at its NUL
      {std::string("12\0" "3", 4), 12},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.text + "'");
    EXPECT_EQ(parseNumber(c.text), c.expected);
  }
}

struct TakeStep {
  std::int32_t result;
  std::string rest;
};
struct TakeCase {
  std::string text;
  std::vector<TakeStep> steps;
};
// clang-format off
const std::vector<TakeCase> takeCases = {
    {"10,20", {{10, ",20"}, {20, ""}, {0, ""}}},
    {"x-5y", {{-5, "y"}, {0, ""}}},
    {"- 5", {{5, ""}}},
    {"--5", {{-5, ""}}},
    {"a-b5", {{5, ""}}},
    {"0x1F", {{0, "x1F"}, {1, "F"}, {0, ""}}},
    {"1-2", {{1, "-2"}, {-2, ""}}},
    {"", {{0, ""}}},
    {"none", {{0, ""}}},
    {"-0", {{0, ""}}},
    {"99999999999 1", {{1215752191, " 1"}, {1, ""}}},
    {"-2147483648", {{INT_MIN, ""}}},
    {std::string("\0" "5", 2), {{0, ""}}},  // the search stops at the NUL
};
// clang-format on

TEST(TakeNumber, RemovesOneNumberPerCall) {
  for (const TakeCase& c : takeCases) {
    SCOPED_TRACE("'" + c.text + "'");
    std::string text = c.text;
    for (const TakeStep& step : c.steps) {
      EXPECT_EQ(takeNumber(text), step.result);
      EXPECT_EQ(text, step.rest);
    }
  }
}

// The same steps on a view: the offset moves where takeNumber cuts.
TEST(TakeNumberAt, MovesItsOffsetWhereTakeNumberCuts) {
  for (const TakeCase& c : takeCases) {
    SCOPED_TRACE("'" + c.text + "'");
    const std::string_view text = c.text;
    std::size_t pos = 0;
    for (const TakeStep& step : c.steps) {
      EXPECT_EQ(takeNumberAt(text, pos), step.result);
      EXPECT_EQ(text.substr(pos), step.rest);
    }
  }
}

}  // namespace
