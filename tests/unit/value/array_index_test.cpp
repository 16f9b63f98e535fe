// The key index of arrays of more than 16 entries: getOrInsert and find
// give exactly what the scan from the end gives, through sorting and
// copying, with the side effects of comparing Array keys kept, and arrays
// of up to 16 entries never build it.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ValueCases.h"

namespace {

// The scan from the end with strict equality, the stored key on the left:
// what find gave before arrays had an index. Only for keys whose equality
// has no side effects.
std::int32_t scanFind(const ValueArray& a, const Value& key) {
  for (std::int32_t i = a.count - 1; i >= 0; --i) {
    if (a.pairs[i].key->equals(key)) return i;
  }
  return -1;
}

// Keys of every type the index covers, with the pairs that strict equality
// tells apart or not: Int and Label of one number, strings equal up to a
// NUL, rects as stored.
std::vector<Value> plainKeys() {
  std::vector<Value> keys;
  for (std::int32_t n = -3; n < 30; ++n) {
    keys.push_back(intValue(n));
    keys.push_back(labelValue(n));
    keys.push_back(strValue(std::to_string(n)));
  }
  keys.push_back(Value());
  keys.push_back(strValue(""));
  keys.push_back(strValue("ab"));
  keys.push_back(strValue(bytes("ab\0x")));
  keys.push_back(strValue(bytes("\0")));
  keys.push_back(pointValue(1, 2));
  keys.push_back(pointValue(2, 1));
  keys.push_back(rectValue(0, 0, 5, 5));
  keys.push_back(rectValue(5, 5, 0, 0));
  keys.push_back(timerValue(1, 2, 0));
  keys.push_back(timerValue(1, 2, 1));
  return keys;
}

// Every key looked up, then every key again in another order, each time
// against the scan; the array grows only by keys the scan does not find.
void expectLookupsAsTheScan(ValueArray& a, const std::vector<Value>& keys) {
  for (std::size_t round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const Value& key = keys[round == 0 ? i : (i * 7) % keys.size()];
      SCOPED_TRACE(key.toText());
      const std::int32_t expected = scanFind(a, key);
      const std::int32_t countBefore = a.count;
      EXPECT_EQ(a.find(key), expected);
      Value& node = a.getOrInsert(key);
      if (expected >= 0) {
        EXPECT_EQ(&node, a.pairs[expected].value);
        EXPECT_EQ(a.count, countBefore);
      } else {
        EXPECT_EQ(&node, a.pairs[countBefore].value);
        EXPECT_EQ(a.count, countBefore + 1);
      }
      if (node.type == ValueType::Nul) node.setInt(static_cast<std::int32_t>(i));
    }
  }
}

TEST(ArrayIndex, LookupsAreThoseOfTheScan) {
  ValueArray a;
  expectLookupsAsTheScan(a, plainKeys());
  EXPECT_TRUE(a.hasIndex());
}

TEST(ArrayIndex, UpToSixteenEntriesNoIndex) {
  ValueArray a;
  for (std::int32_t i = 0; i < ValueArray::largestUnindexed; ++i) a.getOrInsert(intValue(i));
  a.getOrInsert(intValue(3));
  a.find(strValue("absent"));
  EXPECT_EQ(a.count, 16);
  EXPECT_FALSE(a.hasIndex());
  a.getOrInsert(intValue(16));
  a.getOrInsert(intValue(16));
  EXPECT_EQ(a.count, 17);
  EXPECT_TRUE(a.hasIndex());
}

// Sorting reorders the pairs: lookups afterwards still find each key where
// it now stands, with ties (Str and Nul keys all sort as 0) in any order.
TEST(ArrayIndex, SortingLeavesLookupsRight) {
  ValueArray a;
  const std::vector<Value> keys = plainKeys();
  expectLookupsAsTheScan(a, keys);
  a.sortAndRewind();
  expectLookupsAsTheScan(a, keys);
  a.getOrInsert(intValue(-100)).setInt(1);  // now out of order again
  a.sortAndRewind();
  expectLookupsAsTheScan(a, keys);
}

TEST(ArrayIndex, ACopyFindsTheKeysOfItsSource) {
  ValueArray source;
  const std::vector<Value> keys = plainKeys();
  expectLookupsAsTheScan(source, keys);
  ValueArray copy(source);
  EXPECT_FALSE(copy.hasIndex());
  expectLookupsAsTheScan(copy, keys);
  EXPECT_EQ(copy.count, source.count);
}

// Keys the index does not cover take the scan, with what it does to Array
// keys: the stored key (left) is sorted, the given one (right) is left in
// its own order. Plain lookups in the same array leave the Array key alone, as
// the scan did (keys of other types compare unequal at once).
TEST(ArrayIndex, ArrayKeysKeepTheSideEffectsOfTheScan) {
  ValueArray a;
  for (std::int32_t i = 0; i < 20; ++i) a.getOrInsert(intValue(i)).setInt(i);
  a.getOrInsert(arrayOf({{intValue(2), strValue("b")}, {intValue(1), strValue("a")}})).setInt(99);
  const ValueArray& stored = *a.pairs[20].key->array();
  a.getOrInsert(intValue(5));
  a.getOrInsert(strValue("new"));
  EXPECT_EQ(storedKeys(stored), "2,1");

  const Value key = arrayOf({{intValue(2), strValue("b")}, {intValue(1), strValue("a")}});
  Value& node = a.getOrInsert(key);
  EXPECT_EQ(node.number, 99);
  EXPECT_EQ(storedKeys(stored), "1,2");
  EXPECT_EQ(storedKeys(*key.array()), "2,1");
  EXPECT_EQ(key.array()->count, 2);
}

// An array whose keys the index covers none of, then a plain key: the
// index starts empty and still answers.
TEST(ArrayIndex, NoCoveredKeyYet) {
  ValueArray a;
  for (int i = 0; i < 20; ++i) a.getOrInsert(errorValue());
  EXPECT_EQ(a.count, 20);
  EXPECT_EQ(a.find(intValue(1)), -1);
  a.getOrInsert(intValue(1)).setInt(1);
  EXPECT_EQ(a.find(intValue(1)), 20);
  EXPECT_EQ(a.getOrInsert(intValue(1)).number, 1);
  EXPECT_EQ(a.count, 21);
}

// Large arrays compare as before: the right array gains one dead entry per
// key of the left that it lacks, in the left's sorted order.
TEST(ArrayIndex, ComparingLargeArraysHasTheSameSideEffects) {
  Value left;
  Value right;
  for (std::int32_t i = 39; i >= 0; --i) left.element(intValue(i)).setInt(i < 20 ? i : 0);
  for (std::int32_t i = 0; i < 20; ++i) right.element(intValue(i)).setInt(i);
  for (std::int32_t i = 100; i < 120; ++i) right.element(intValue(i)).setInt(0);

  Value strictRight(right);
  const Value strictLeft(left);
  EXPECT_FALSE(strictLeft.equals(strictRight));
  EXPECT_EQ(strictRight.array()->count, 41);  // stopped at key 20
  EXPECT_EQ(strictRight.array()->pairs[40].key->number, 20);

  EXPECT_TRUE(left.looseEquals(right));
  EXPECT_EQ(right.array()->count, 60);  // keys 20 to 39, dead, in sorted order
  for (std::int32_t i = 0; i < 20; ++i) EXPECT_EQ(right.array()->pairs[40 + i].key->number, 20 + i);
  EXPECT_EQ(right.array()->liveCount(), 40);
  EXPECT_EQ(storedKeys(*left.array()).substr(0, 8), "0,1,2,3,");
}

}  // namespace
