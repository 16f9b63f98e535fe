// strict and loose equality by pair of types, and the array
// comparison with its side effects on both arrays.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ValueCases.h"

namespace {

// The operands are functions, not Values, so that each use builds a fresh pair; comparing arrays
// can reorder one side and add entries to the other. strict is the result expected from equals and
// loose the one from looseEquals.
struct PairCase {
  const char* name;
  std::function<Value()> left;
  std::function<Value()> right;
  bool strict;
  bool loose;
};

// Takes no argument, so its name can stand directly in the table as a factory, as errorValue does.
Value emptyArray() { return arrayOf({}); }

// The rows that are equal only loosely all pair Nul with Int 0, an empty Str, a zero Point or a
// zero Rect. A zero Timer, Label 0 and an empty Array do not match Nul, and Int 5 does not match
// Str '5' even loosely. Rects are compared as stored, so the same area with swapped corners
// differs. Error and tag 11 are unequal even to their own kind.
TEST(Equality, ByPairOfTypes) {
  // The Item rows capture song and other by reference, so both must stay alive until the loop has
  // called the factories.
  Item song;
  song.name = "song";
  Item other;
  other.name = "other";
  // clang-format off
  const std::vector<PairCase> cases = {
      {"Nul, Nul", [] { return Value(); }, [] { return Value(); }, true, true},
      {"Int 0, Nul", [] { return intValue(0); }, [] { return Value(); }, false, true},
      {"Nul, Int 0", [] { return Value(); }, [] { return intValue(0); }, false, true},
      {"Nul, Int 1", [] { return Value(); }, [] { return intValue(1); }, false, false},
      {"Nul, empty Str", [] { return Value(); }, [] { return strValue(""); }, false, true},
      {"empty Str, Nul", [] { return strValue(""); }, [] { return Value(); }, false, true},
      {"Nul, Str '0'", [] { return Value(); }, [] { return strValue("0"); }, false, false},
      {"Nul, Point (0, 0)", [] { return Value(); }, [] { return pointValue(0, 0); }, false, true},
      {"Point (0, 1), Nul", [] { return pointValue(0, 1); }, [] { return Value(); }, false, false},
      {"Nul, Rect (0, 0, 0, 0)", [] { return Value(); }, [] { return rectValue(0, 0, 0, 0); }, false, true},
      {"Rect (0, 0, 0, 0), Nul", [] { return rectValue(0, 0, 0, 0); }, [] { return Value(); }, false, true},
      {"Nul, Rect (0, 0, 0, 1)", [] { return Value(); }, [] { return rectValue(0, 0, 0, 1); }, false, false},
      {"Nul, Timer (0, 0, 0)", [] { return Value(); }, [] { return timerValue(0, 0, 0); }, false, false},
      {"Nul, Label 0", [] { return Value(); }, [] { return labelValue(0); }, false, false},
      {"Nul, empty Array", [] { return Value(); }, emptyArray, false, false},
      {"Nul, Item", [] { return Value(); }, [] { return itemValue(Item()); }, false, false},
      {"Nul, Error", [] { return Value(); }, errorValue, false, false},
      {"Int 5, Int 5", [] { return intValue(5); }, [] { return intValue(5); }, true, true},
      {"Int 5, Int 6", [] { return intValue(5); }, [] { return intValue(6); }, false, false},
      {"Int 5, Str '5'", [] { return intValue(5); }, [] { return strValue("5"); }, false, false},
      {"Int 1, Label 1", [] { return intValue(1); }, [] { return labelValue(1); }, false, false},
      {"Label 1, Label 1", [] { return labelValue(1); }, [] { return labelValue(1); }, true, true},
      {"Str, same Str", [] { return strValue("abc"); }, [] { return strValue("abc"); }, true, true},
      {"Str, other case", [] { return strValue("abc"); }, [] { return strValue("ABC"); }, false, false},
      {"Str, equal up to NUL", [] { return strValue("ab"); }, [] { return strValue(std::string("ab\0x", 4)); }, true, true},
      {"Timer, same", [] { return timerValue(1, 2, 1); }, [] { return timerValue(1, 2, 1); }, true, true},
      {"Timer, other adjust", [] { return timerValue(1, 2, 1); }, [] { return timerValue(1, 2, 0); }, false, false},
      {"Point, same", [] { return pointValue(1, 2); }, [] { return pointValue(1, 2); }, true, true},
      {"Point, swapped", [] { return pointValue(1, 2); }, [] { return pointValue(2, 1); }, false, false},
      {"Rect, same", [] { return rectValue(1, 2, 3, 4); }, [] { return rectValue(1, 2, 3, 4); }, true, true},
      {"Rect, as stored", [] { return rectValue(0, 0, 5, 5); }, [] { return rectValue(5, 5, 0, 0); }, false, false},
      {"Rect, Point", [] { return rectValue(0, 0, 1, 2); }, [] { return pointValue(1, 2); }, false, false},
      {"Item, equal Item", [&] { return itemValue(song); }, [&] { return itemValue(song); }, true, true},
      {"Item, other Item", [&] { return itemValue(song); }, [&] { return itemValue(other); }, false, false},
      {"Error, Error", errorValue, errorValue, false, false},
      {"tag 11, tag 11", [] { return rawTag(11); }, [] { return rawTag(11); }, false, false},
      {"Nul, tag 11", [] { return Value(); }, [] { return rawTag(11); }, false, false},
      {"tag -1, Nul", [] { return rawTag(0xFFFFFFFFu); }, [] { return Value(); }, false, false},
      {"empty Arrays", emptyArray, emptyArray, true, true},
  };
  // clang-format on
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Value left = c.left();
    const Value right = c.right();
    // The three comparisons share one pair of Values. That works here because the Array values in
    // this table are empty, which leaves nothing for an earlier call to sort or add.
    EXPECT_EQ(left.equals(right), c.strict);
    EXPECT_EQ(left.looseEquals(right), c.loose);
    EXPECT_EQ(left.looseDiffers(right), !c.loose);
  }
}

// Being the same object is no shortcut to true: a Ref differs from itself and from a copy with the
// same target, and an Error differs from itself. Code that looks for such a Value by equality will
// not find it.
TEST(Equality, RefEqualsNothingNotEvenItself) {
  Value target(1);
  const Value ref = refTo(target);
  const Value copy(ref);
  EXPECT_FALSE(ref.equals(ref));
  EXPECT_FALSE(ref.looseEquals(ref));
  EXPECT_FALSE(ref.equals(copy));
  const Value error = errorValue();
  EXPECT_FALSE(error.equals(error));
}

// An array equals its copy unless it contains something that equals nothing. One Error or Ref is
// enough, whether it is a live value, the key of a live entry or a value two levels down. With an
// Error as key the result is false although both sides hold the value 1.
TEST(ArrayEquality, CopiesAndStoredOrder) {
  // The lambdas capture this Value by reference and the Refs point at it, so it has to outlive
  // both.
  Value target(1);
  struct Case {
    const char* name;
    std::function<Value()> make;
    bool equalsItsCopy;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"Int and Str keys and values", [] { return arrayOf({{intValue(0), strValue("play")}, {strValue("k"), intValue(7)}, {intValue(-3), pointValue(1, 2)}}); }, true},
      {"nested", [] { return arrayOf({{intValue(0), arrayOf({{intValue(1), strValue("x")}})}}); }, true},
      {"Error as live value", [] { return arrayOf({{intValue(0), errorValue()}}); }, false},
      {"Ref as live value", [&] { return arrayOf({{intValue(0), refTo(target)}}); }, false},
      {"Error as key of a live entry", [] { return arrayOf({{errorValue(), intValue(1)}}); }, false},
      {"Ref as key of a live entry", [&] { return arrayOf({{refTo(target), intValue(1)}}); }, false},
      {"Error two levels down", [] { return arrayOf({{intValue(0), arrayOf({{intValue(0), arrayOf({{intValue(0), errorValue()}})}})}}); }, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Value a = c.make();
    const Value copy(a);
    EXPECT_EQ(a.equals(copy), c.equalsItsCopy);
    // A new Value is built because the comparison above may have sorted a and added entries to
    // copy. This time the copy is a temporary on the right side.
    const Value b = c.make();
    EXPECT_EQ(b.equals(Value(b)), c.equalsItsCopy);
  }
}

TEST(ArrayEquality, OtherStoredOrderIsEqualAndLeftEndsSorted) {
  // const does not protect the array behind a Value: equals sorts the left one in place, from
  // 3,1,2 to 1,2,3. The right one is only searched by key and keeps its order 2,1,3.
  const Value left = arrayOf(
      {{intValue(3), strValue("c")}, {intValue(1), strValue("a")}, {intValue(2), strValue("b")}});
  const Value right = arrayOf(
      {{intValue(2), strValue("b")}, {intValue(1), strValue("a")}, {intValue(3), strValue("c")}});
  EXPECT_TRUE(left.equals(right));
  EXPECT_EQ(storedKeys(*left.array()), "1,2,3");
  // A cursor equal to count means that the walk went through all the entries without meeting a
  // difference.
  EXPECT_EQ(left.array()->cursor, left.array()->count);
  EXPECT_EQ(storedKeys(*right.array()), "2,1,3");
}

TEST(ArrayEquality, StrictMissingKeyLeavesADeadEntryOnTheRight) {
  // Both sides have two live entries, so the walk begins. The smallest left key, 1, is missing on
  // the right; looking it up adds it there with a Nul value, and "a" against Nul ends the
  // comparison before key 2 is reached.
  const Value left = arrayOf({{intValue(1), strValue("a")}, {intValue(2), strValue("b")}});
  const Value right = arrayOf({{intValue(2), strValue("b")}, {intValue(3), strValue("a")}});
  EXPECT_FALSE(left.equals(right));
  // The new entry is appended, not sorted in, which is why it is read at index 2 below.
  EXPECT_EQ(storedKeys(*right.array()), "2,3,1");
  EXPECT_EQ(right.array()->pairs[2].value->type, ValueType::Nul);
  // The added entry is dead, so the live count stays 2 and a later comparison still starts from
  // the same count.
  EXPECT_EQ(right.array()->liveCount(), 2);
  // The difference was found at key 1: the walk stopped right after it.
  EXPECT_EQ(left.array()->cursor, 1);
}

// Only live entries are counted, so 1 stands against 1 although the right array stores two. The
// result holds in both directions: the dead key 2 does no harm when its array is the one being
// walked.
TEST(ArrayEquality, DeadEntriesAreNotCounted) {
  const Value left = arrayOf({{intValue(1), intValue(1)}});
  const Value right = arrayOf({{intValue(1), intValue(1)}, {intValue(2), Value()}});
  EXPECT_TRUE(left.equals(right));
  EXPECT_TRUE(right.equals(left));
}

// The live counts, 2 and 1, are compared before anything else. That early exit comes ahead of the
// sort and the lookups, so the left keeps its order 2,1 and the right gains no entry.
TEST(ArrayEquality, DifferentLiveCountsTouchNothing) {
  const Value left = arrayOf({{intValue(2), intValue(1)}, {intValue(1), intValue(1)}});
  const Value right = arrayOf({{intValue(9), intValue(1)}});
  EXPECT_FALSE(left.looseEquals(right));
  EXPECT_EQ(storedKeys(*left.array()), "2,1");
  EXPECT_EQ(right.array()->count, 1);
}

TEST(ArrayEquality, LooseMissingKeyMatchesAValueLooselyNul) {
  // The counts agree at one each. Key a is missing on the right, is added there as Nul, and Nul
  // loosely equals Int 0. Since only the left keys are walked, b with its 5 is never looked at,
  // and two arrays without a common key come out equal.
  const Value left = arrayOf({{strValue("a"), intValue(0)}});
  const Value right = arrayOf({{strValue("b"), intValue(5)}});
  EXPECT_TRUE(left.looseEquals(right));
  // This must be an ASSERT because pairs[1] is read below and exists only if the lookup added an
  // entry.
  ASSERT_EQ(right.array()->count, 2);
  EXPECT_EQ(storedKeys(*right.array()), "b,a");
  EXPECT_EQ(right.array()->pairs[1].value->type, ValueType::Nul);
  EXPECT_EQ(right.array()->liveCount(), 1);

  // A fresh pair is needed, as the loose call has already put key a into right. The strict
  // comparison fails on Int 0 against Nul, yet its lookup leaves the same dead entry behind.
  const Value strictLeft = arrayOf({{strValue("a"), intValue(0)}});
  const Value strictRight = arrayOf({{strValue("b"), intValue(5)}});
  EXPECT_FALSE(strictLeft.equals(strictRight));
  EXPECT_EQ(storedKeys(*strictRight.array()), "b,a");
}

TEST(ArrayEquality, LooseComparesEntryValuesLoosely) {
  struct Case {
    const char* name;
    std::function<Value()> left;
    std::function<Value()> right;
    bool loose;
    // Counts stored entries, dead ones included. It can grow even when the result is false: in the
    // last row the lookup of key 1 takes the right array from one entry to two.
    std::int32_t rightCountAfter;
  };
  // clang-format off
  const std::vector<Case> cases = {
      // Every key of the left is missing on the right, and every left value
      // is loosely Nul: equal, and the right gains two dead entries.
      {"left values loosely Nul, keys missing", [] { return arrayOf({{intValue(1), strValue("")}, {intValue(2), pointValue(0, 0)}}); }, [] { return arrayOf({{intValue(3), intValue(4)}, {intValue(4), intValue(5)}}); }, true, 4},
      {"dead entry on the right against Int 0", [] { return arrayOf({{intValue(1), intValue(0)}}); }, [] { return arrayOf({{intValue(1), Value()}, {intValue(2), intValue(9)}}); }, true, 2},
      {"Int 5 against Str '5'", [] { return arrayOf({{intValue(1), intValue(5)}}); }, [] { return arrayOf({{intValue(1), strValue("5")}}); }, false, 1},
      {"missing key against Int 1", [] { return arrayOf({{intValue(1), intValue(1)}}); }, [] { return arrayOf({{intValue(2), intValue(1)}}); }, false, 2},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Value left = c.left();
    const Value right = c.right();
    EXPECT_EQ(left.looseEquals(right), c.loose);
    EXPECT_EQ(right.array()->count, c.rightCountAfter);
    // The factories run again so that the strict comparison does not see entries added by the
    // loose one. No row is strictly equal, so false is expected throughout.
    EXPECT_EQ(c.left().equals(c.right()), false);
  }
}

TEST(ArrayEquality, InnerArraysSwapSides) {
  // The inner comparison takes the right array's value as its left operand:
  // the right's inner array is sorted, the left's inner array gains entries.
  const Value left = arrayOf(
      {{intValue(1), arrayOf({{strValue("x"), intValue(0)}, {strValue("z"), intValue(0)}})}});
  // Each inner array has two live entries, so the inner walk begins. It takes keys 4 and 9 from
  // this side, finds neither in the left's inner array and adds both there as Nul, which loosely
  // equals the Int 0 stored here.
  const Value right =
      arrayOf({{intValue(1), arrayOf({{intValue(9), intValue(0)}, {intValue(4), intValue(0)}})}});
  EXPECT_TRUE(left.looseEquals(right));
  const ValueArray& leftInner = *left.array()->pairs[0].value->array();
  const ValueArray& rightInner = *right.array()->pairs[0].value->array();
  // The order tells the roles apart: 9,4 has become 4,9 in the array that was walked, while the
  // searched one keeps x,z and has 4,9 appended in the order of the walk.
  EXPECT_EQ(storedKeys(rightInner), "4,9");
  EXPECT_EQ(storedKeys(leftInner), "x,z,4,9");
  // Four entries are stored but the two added ones are dead, so the live count is unchanged.
  EXPECT_EQ(leftInner.liveCount(), 2);
}

}  // namespace
