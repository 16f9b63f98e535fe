// normalizeRect and the conversions toInt, toPoint, toRect and toText,
// including the Ref depth limit.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ValueCases.h"

namespace {

// The first and third numbers form one pair, the second and fourth the other. {10, 0, 0, 5} has
// only its first pair reversed, {0, 9, 5, 1} only its second, and a row already in order must come
// back unchanged. The INT_MAX row needs a plain comparison and swap, since the difference of its
// two extremes does not fit in an int.
TEST(NormalizeRect, SwapsEachPairIndependently) {
  struct Case {
    RectData in;
    RectData expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {{10, 0, 0, 5}, {0, 0, 10, 5}},
      {{0, 9, 5, 1}, {0, 1, 5, 9}},
      {{3, 4, -3, -4}, {-3, -4, 3, 4}},
      {{1, 2, 3, 4}, {1, 2, 3, 4}},
      {{INT_MAX, 0, INT_MIN, 0}, {INT_MIN, 0, INT_MAX, 0}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // normalizeRect changes its argument in place and the table rows are const, so each row is
    // copied first.
    RectData r = c.in;
    normalizeRect(r);
    EXPECT_EQ(r, c.expected);
  }
}

// A Point gives its first coordinate and a Rect its third number minus its first, without ordering
// them: 5 - 10 = -5. For the extremes, INT_MAX - INT_MIN is 4294967295, which wraps to -1 in 32
// bits. An Array gives its live entries, so a Nul value is left out while an empty Str counts.
TEST(ToInt, ByType) {
  // The Ref row points at this Value, which therefore has to outlive the table. toInt does not
  // follow the Ref to the 9; it gives 0.
  Value target(9);
  struct Case {
    const char* name;
    Value v;
    std::int32_t expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"Nul", Value(), 0},
      {"Int", intValue(-6), -6},
      {"Str hex", strValue("0x1F"), 31},
      {"Str decimal", strValue("  -42abc"), -42},
      {"Str without number", strValue("abc"), 0},
      {"Point (3, 4)", pointValue(3, 4), 3},
      {"Rect (10, 20, 5, 40)", rectValue(10, 20, 5, 40), -5},
      {"Rect wraps", rectValue(INT_MIN, 0, INT_MAX, 0), -1},
      {"Array 2 live of 3", arrayOf({{intValue(1), intValue(1)}, {intValue(2), Value()}, {intValue(3), strValue("")}}), 2},
      {"Label 7", labelValue(7), 0},
      {"Timer", timerValue(5, 6, 0), 0},
      {"Item", itemValue(Item()), 0},
      {"Error", errorValue(), 0},
      {"Ref to Int 9", refTo(target), 0},
      {"tag 11", rawTag(11), 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.v.toInt(), c.expected);
  }
}

// An Int fills both coordinates. A Str is read number by number, with 0 for a missing one; in
// "1-2" the minus sign belongs to the second number. A Rect gives its size: 30 - 10 = 20 and 50 -
// 20 = 30.
TEST(ToPoint, ByType) {
  struct Case {
    const char* name;
    Value v;
    PointData expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"Nul", Value(), {0, 0}},
      {"Int -3", intValue(-3), {-3, -3}},
      {"Str '10,20'", strValue("10,20"), {10, 20}},
      {"Str '1-2'", strValue("1-2"), {1, -2}},
      {"Str '7'", strValue("7"), {7, 0}},
      {"Str 'abc'", strValue("abc"), {0, 0}},
      {"Point", pointValue(-5, 6), {-5, 6}},
      {"Rect (10, 20, 30, 50)", rectValue(10, 20, 30, 50), {20, 30}},
      {"Label", labelValue(4), {0, 0}},
      {"Timer", timerValue(1, 2, 0), {0, 0}},
      {"tag -1", rawTag(0xFFFFFFFFu), {0, 0}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.v.toPoint(), c.expected);
  }
  // Parsing must leave the stored text whole, so a number reader that shortens its input has to
  // work on a copy.
  const Value s("10,20");
  s.toPoint();
  EXPECT_EQ(*s.str(), "10,20");
}

// An Int or a Point becomes the rectangle between the origin and that corner, with its pairs
// ordered: (-2, 5) gives {-2, 0, 0, 5}. Four numbers in a Str are ordered too, but a stored Rect
// comes back exactly as it was, reversed pairs included.
TEST(ToRect, ByType) {
  struct Case {
    const char* name;
    Value v;
    RectData expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"Nul", Value(), {0, 0, 0, 0}},
      {"Int 3", intValue(3), {0, 0, 3, 3}},
      {"Int -4", intValue(-4), {-4, -4, 0, 0}},
      {"Str '30,40,10,20'", strValue("30,40,10,20"), {10, 20, 30, 40}},
      {"Str '1 2'", strValue("1 2"), {0, 0, 1, 2}},
      {"Point (-2, 5)", pointValue(-2, 5), {-2, 0, 0, 5}},
      {"stored Rect unchanged", rectValue(30, 40, 10, 20), {30, 40, 10, 20}},
      {"Label", labelValue(4), {0, 0, 0, 0}},
      {"tag 11", rawTag(11), {0, 0, 0, 0}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.v.toRect(), c.expected);
  }
}

// Adjust values 1 and 7 both print as Adjust, and 0 as Normal. Nul and the unknown tags give empty
// text, so an empty result does not prove that the Value was Nul.
TEST(ToText, ByType) {
  Value nine(9);
  Value nul;
  // The outer Ref in the table reaches this Value when toText runs, so it needs a name and a
  // lifetime of its own.
  Value refToNul = refTo(nul);
  struct Case {
    const char* name;
    Value v;
    std::string expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"Error", errorValue(), "Error"},
      {"Nul", Value(), ""},
      {"Int", intValue(-12), "-12"},
      {"Int min", intValue(INT_MIN), "-2147483648"},
      {"Str", strValue("abc"), "abc"},
      {"Timer adjust 1", timerValue(5, 6, 1), "Timer(5,6)<Type=Adjust>"},
      {"Timer adjust 7", timerValue(5, 6, 7), "Timer(5,6)<Type=Adjust>"},
      {"Timer adjust 0", timerValue(5, 6, 0), "Timer(5,6)<Type=Normal>"},
      {"Point", pointValue(1, -2), "(1,-2)"},
      {"Rect", rectValue(1, 2, 3, 4), "(1,2)-(3,4)"},
      {"Label", labelValue(3), "Label(3)"},
      {"Ref to Int 9", refTo(nine), "Ref(9)"},
      {"Ref to Ref to Nul", refTo(refToNul), "Ref(Ref())"},
      {"tag 11", rawTag(11), ""},
      {"tag -1", rawTag(0xFFFFFFFFu), ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.v.toText(), c.expected);
  }
}

// Builds the text of depth Refs around inner: depth 2 and "9" give "Ref(Ref(9))".
std::string nestedRefs(int depth, const std::string& inner) {
  std::string out;
  for (int i = 0; i < depth; ++i) out += "Ref(";
  out += inner;
  for (int i = 0; i < depth; ++i) out += ")";
  return out;
}

// Mended fault: a Ref chain back to itself used to recurse without end.
TEST(ToText, RefChainsStopAtDepth64) {
  // Assigning a Ref to self back into self makes a cycle of one. The text is cut off with an empty
  // innermost part, not with an error mark.
  Value self;
  self = refTo(self);
  EXPECT_EQ(self.toText(), nestedRefs(64, ""));

  // chain[64] lies 64 Refs above the 9, so the limit is reached but the 9 still prints. The vector
  // has its full size from the start because growth would move the elements the Refs point at.
  std::vector<Value> chain(65);
  chain[0].setInt(9);
  for (std::size_t i = 1; i < chain.size(); ++i) chain[i] = refTo(chain[i - 1]);
  EXPECT_EQ(chain[64].toText(), nestedRefs(64, "9"));

  // One Ref more makes 65 levels: 64 are printed and the 9 no longer appears.
  Value longer = refTo(chain[64]);
  EXPECT_EQ(longer.toText(), nestedRefs(64, ""));

  // A cycle through an array: the dump shows 64 levels and stops.
  Value holder;
  // holder becomes an Array whose only entry refers back to holder, so each trip round the cycle
  // prints one more "Ref(".
  holder.element(intValue(1)) = refTo(holder);
  const std::string text = holder.toText();
  std::size_t refs = 0;
  // Searching on from at + 1 leaves the match just counted; starting at the same place would find
  // it again without end.
  for (std::size_t at = text.find("Ref("); at != std::string::npos; at = text.find("Ref(", at + 1))
    ++refs;
  EXPECT_EQ(refs, 64u);
  // The depth is released again: a later text is complete.
  EXPECT_EQ(refTo(chain[1]).toText(), "Ref(Ref(9))");
}

TEST(Conversions, ChangeNothing) {
  const Value s("30,40,10,20");
  s.toInt();
  s.toPoint();
  s.toRect();
  s.toText();
  EXPECT_EQ(*s.str(), "30,40,10,20");
  // The keys are stored as 3,1, so a conversion that sorted the array would show up as 1,3.
  Value a = arrayOf({{intValue(3), intValue(1)}, {intValue(1), intValue(2)}});
  a.toText();
  a.toInt();
  EXPECT_EQ(storedKeys(*a.array()), "3,1");
}

}  // namespace
