// getOrInsert, find, liveCount, sortAndRewind and next, copies,
// storage growth, and the nodes that arrays draw from and give back to the
// node pool.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ValueCases.h"
#include "value/ValueNodePool.h"

namespace {

// The live entries in walk order, as "key=value" texts.
std::vector<std::string> walk(ValueArray& a) {
  std::vector<std::string> out;
  // This reorders the stored pairs, so a test that needs the insertion order must look at it
  // before calling walk.
  a.sortAndRewind();
  Value key;
  for (;;) {
    // next passes over dead entries itself, so a Nul result can only mean the end of the walk,
    // never an empty entry in the middle.
    Value& value = a.next(key);
    if (value.type == ValueType::Nul) break;
    out.push_back(key.toText() + "=" + value.toText());
  }
  return out;
}

TEST(ValueArray, StartsEmpty) {
  ValueArray a;
  EXPECT_EQ(a.count, 0);
  EXPECT_EQ(a.capacity, 0);
  EXPECT_EQ(a.growBy, 16);
  // No storage is allocated until the first key is inserted.
  EXPECT_EQ(a.pairs, nullptr);
  EXPECT_TRUE(a.name.empty());
  EXPECT_EQ(a.liveCount(), 0);
}

// Inserting a key counts at once, but the entry is live only while its value is not Nul. Hence
// count is 1 while liveCount is 0 and the walk is empty.
TEST(ValueArray, NewEntryIsDeadUntilFilled) {
  ValueArray a;
  Value& node = a.getOrInsert(intValue(1));
  EXPECT_EQ(node.type, ValueType::Nul);
  EXPECT_EQ(a.count, 1);
  EXPECT_EQ(a.liveCount(), 0);
  EXPECT_TRUE(walk(a).empty());
  // The reference is still good after walk has sorted the array, since sorting reorders pairs and
  // leaves the nodes in place.
  node.setString("one");
  EXPECT_EQ(a.liveCount(), 1);
  EXPECT_EQ(walk(a), (std::vector<std::string>{"1=one"}));
}

TEST(ValueArray, PresentKeyGivesTheSameNode) {
  ValueArray a;
  Value& node = a.getOrInsert(strValue("k"));
  node.setInt(1);
  a.sortAndRewind();
  EXPECT_EQ(&a.getOrInsert(strValue("k")), &node);
  EXPECT_EQ(a.count, 1);
  EXPECT_EQ(walk(a), (std::vector<std::string>{"k=1"}));
  // A dead entry is found again too, and may be filled again.
  Value& dead = a.getOrInsert(intValue(2));
  EXPECT_EQ(&a.getOrInsert(intValue(2)), &dead);
  EXPECT_EQ(a.count, 2);
}

// Int 1, Str "1" and Label 1 are three different keys under strict equality, so each gets its own
// position. The Label entry is dead and is still found, at 2, because find looks at keys and not
// at values. For the same reason a Nul key gives -1 although a Nul value is present.
TEST(ValueArray, FindComparesStrictlyFromTheEnd) {
  Value v = arrayOf(
      {{intValue(1), intValue(10)}, {strValue("1"), intValue(11)}, {labelValue(1), Value()}});
  const ValueArray& a = *v.array();
  struct Case {
    const char* name;
    Value key;
    std::int32_t expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"Int 1", intValue(1), 0},
      {"Str '1'", strValue("1"), 1},
      {"dead Label 1", labelValue(1), 2},
      {"Int 2", intValue(2), -1},
      {"Nul", Value(), -1},
      {"Error", errorValue(), -1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(a.find(c.key), c.expected);
  }
}

TEST(ValueArray, KeysOfEveryTypeAreAccepted) {
  Value target(1);
  ValueArray a;
  a.getOrInsert(Value()).setInt(1);
  a.getOrInsert(errorValue()).setInt(2);
  a.getOrInsert(refTo(target)).setInt(3);
  // Tag 11 does not match the Nul key already at position 0, so a new entry is appended, and only
  // then is the key stored as Nul. The array now has Nul keys at 0 and 3, and a scan from the end
  // meets 3 first.
  a.getOrInsert(rawTag(11)).setInt(4);
  a.getOrInsert(arrayOf({{intValue(1), intValue(1)}})).setInt(5);
  EXPECT_EQ(a.count, 5);
  // The Nul key found last in order wins: the copy of the out-of-range key.
  EXPECT_EQ(&a.getOrInsert(Value()), a.pairs[3].value);
  // Error and Ref keys equal nothing: each lookup appends.
  a.getOrInsert(errorValue());
  // Five entries plus the one appended for the second Error key; the Nul lookup before it added
  // none.
  EXPECT_EQ(a.count, 6);
  EXPECT_EQ(a.pairs[4].key->type, ValueType::Array);
  EXPECT_EQ(a.pairs[3].key->type, ValueType::Nul);  // an out-of-range key is copied as Nul
}

// Str keys sort as 0, so "s" falls between -2 and Label(1), whatever its text.
TEST(ValueArray, WalkIsInSortKeyOrder) {
  ValueArray a;
  a.getOrInsert(intValue(3)).setString("three");
  a.getOrInsert(labelValue(1)).setString("label");
  a.getOrInsert(strValue("s")).setString("str");
  a.getOrInsert(intValue(-2)).setString("minus two");
  EXPECT_EQ(walk(a),
            (std::vector<std::string>{"-2=minus two", "s=str", "Label(1)=label", "3=three"}));
  EXPECT_EQ(storedKeys(a), "-2,s,Label(1),3");
}

// All three keys sort as 0 and the order of ties is not fixed, so the result is compared as a set.
// Expecting a sequence here would tie the test to one C library's qsort.
TEST(ValueArray, EqualSortKeysComeOutInSomeOrder) {
  ValueArray a;
  a.getOrInsert(strValue("b")).setInt(1);
  a.getOrInsert(strValue("a")).setInt(2);
  a.getOrInsert(intValue(0)).setInt(3);
  const std::vector<std::string> got = walk(a);
  EXPECT_EQ(std::set<std::string>(got.begin(), got.end()),
            (std::set<std::string>{"a=2", "b=1", "0=3"}));
}

TEST(ValueArray, SortingMovesDeadEntriesToo) {
  ValueArray a;
  a.getOrInsert(intValue(5)).setInt(1);
  // Never filled, so this entry is dead, yet it has to move to the middle with its key: 5,2,-1
  // becomes -1,2,5.
  a.getOrInsert(intValue(2));
  a.getOrInsert(intValue(-1)).setInt(1);
  a.sortAndRewind();
  EXPECT_EQ(storedKeys(a), "-1,2,5");
  EXPECT_EQ(a.cursor, 0);
}

TEST(ValueArray, WalkSkipsDeadEntriesAndEndsWithSharedNul) {
  ValueArray a;
  a.getOrInsert(intValue(1));
  a.getOrInsert(intValue(2)).setInt(20);
  a.getOrInsert(intValue(3));
  a.sortAndRewind();
  // Starts with a text so that the checks below prove next overwrites the key, both for an entry
  // and at the end, where it becomes Nul.
  Value key("stale");
  Value& first = a.next(key);
  EXPECT_EQ(first.number, 20);
  EXPECT_EQ(key.type, ValueType::Int);
  EXPECT_EQ(key.number, 2);
  // The address is compared, not just the type: past the last live entry next returns the one
  // shared Nul object. Writing through that reference would change it for other walks too.
  EXPECT_EQ(&a.next(key), &sharedNul);
  EXPECT_EQ(key.type, ValueType::Nul);
  EXPECT_EQ(a.cursor, a.count);
  // Calling next again after the end is allowed and gives the same answer.
  EXPECT_EQ(&a.next(key), &sharedNul);
  EXPECT_EQ(sharedNul.type, ValueType::Nul);
}

TEST(ValueArray, CopyKeepsEntriesAndOrderWithANewId) {
  ValueArray source;
  source.name = "not copied";
  source.getOrInsert(strValue("live")).setInt(1);
  source.getOrInsert(intValue(7));
  ValueArray copy(source);
  EXPECT_NE(copy.id, source.id);
  EXPECT_TRUE(copy.name.empty());
  EXPECT_EQ(copy.count, 2);
  // A copy gets exactly the room it needs. The source has capacity 17 by now, after growing from 1
  // to 17 for its second entry.
  EXPECT_EQ(copy.capacity, 2);
  EXPECT_EQ(copy.liveCount(), 1);
  EXPECT_EQ(storedKeys(copy), "live,7");
  // The copy has key nodes of its own, so sorting or destroying the source does not touch them.
  EXPECT_NE(copy.pairs[0].key, source.pairs[0].key);
  source.sortAndRewind();
  ValueArray sortedCopy(source);
  EXPECT_EQ(storedKeys(sortedCopy), storedKeys(source));  // the sorted order, as it stands
  const ValueArray empty;
  const ValueArray emptyCopy(empty);
  EXPECT_EQ(emptyCopy.capacity, 0);
  EXPECT_EQ(emptyCopy.pairs, nullptr);
}

// The first insertion makes room for exactly one entry, and each later growth adds growBy, 16: 1,
// 17, 33, 49. capacities[i] is taken after i + 1 insertions, so index 17 is the 18th entry, the
// first that does not fit in 17.
TEST(ValueArray, GrowsExactlyFirstThenBySixteen) {
  ValueArray a;
  std::vector<std::int32_t> capacities;
  for (std::int32_t i = 0; i < 34; ++i) {
    a.getOrInsert(intValue(i));
    capacities.push_back(a.capacity);
  }
  EXPECT_EQ(capacities[0], 1);
  EXPECT_EQ(capacities[1], 17);
  EXPECT_EQ(capacities[16], 17);
  EXPECT_EQ(capacities[17], 33);
  EXPECT_EQ(capacities[33], 49);
}

// Callers keep the reference getOrInsert returns while adding more keys. That works only because
// growth affects the table of pairs and not the nodes it points to.
TEST(ValueArray, NodesNeverMove) {
  ValueArray a;
  Value& first = a.getOrInsert(intValue(0));
  Value* const firstKey = a.pairs[0].key;
  for (std::int32_t i = 1; i < 100; ++i) a.getOrInsert(intValue(i)).setInt(i);
  first.setString("still here");  // AddressSanitizer would catch a moved node
  EXPECT_EQ(a.pairs[0].value, &first);
  EXPECT_EQ(a.pairs[0].key, firstKey);
}

// The pool outlives single arrays and is shared by the tests of this program, so it is emptied
// before each test to make the counts start at 0, and after it to leave no nodes behind.
class ArrayNodes : public ::testing::Test {
 protected:
  void SetUp() override { ValueNodePool::drain(); }
  void TearDown() override { ValueNodePool::drain(); }
};

TEST_F(ArrayNodes, TwentyEntriesGiveFortyNodesOfWhichThePoolKeeps32) {
  {
    ValueArray a;
    for (std::int32_t i = 0; i < 20; ++i)
      a.getOrInsert(intValue(i)).setString("payload released first");
    // Nodes in use by a living array are not counted; they reach the pool when the array is
    // destroyed at the end of this block.
    EXPECT_EQ(ValueNodePool::count(), 0);
  }
  // Twenty entries have a key node and a value node each, 40 in all, and the pool holds at most
  // 32.
  EXPECT_EQ(ValueNodePool::count(), 32);  // the other 8 are freed (LeakSanitizer checks)
}

TEST_F(ArrayNodes, EntriesReuseTheNodesGivenBackLast) {
  // These two pointers outlast the array and are only compared by address, never read through.
  Value* oldKey;
  Value* oldValue;
  {
    ValueArray a;
    a.getOrInsert(intValue(1)).setInt(1);
    oldKey = a.pairs[0].key;
    oldValue = a.pairs[0].value;
  }
  ASSERT_EQ(ValueNodePool::count(), 2);
  ValueArray b;
  b.getOrInsert(intValue(2));
  // Destroy gave the key, then the value: the value node comes back first.
  EXPECT_EQ(b.pairs[0].key, oldValue);
  // The pool hands out the node returned last first, and an insertion takes its key node before
  // its value node, so the two roles are swapped.
  EXPECT_EQ(b.pairs[0].value, oldKey);
  EXPECT_EQ(ValueNodePool::count(), 0);
  ValueArray c(b);
  // With the pool already empty, copying has to get new nodes elsewhere and the count stays at 0.
  EXPECT_EQ(ValueNodePool::count(), 0);
}

}  // namespace
