// Item::toText and ValueArray::dumpText byte for byte, with the
// worked examples of the dump format.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ValueCases.h"

namespace {

// The dump starts with a line break, and a nested array is indented by two more spaces. Each array
// also ends its text with two blanks, so the two arrays here leave four after (1,2).
TEST(DumpText, WorkedExample) {
  Value a;
  a.element(strValue("name")).setString("abc");
  a.element(intValue(2)).setInt(7);
  // Asking for a key creates its entry even when nothing is assigned. This one stays Nul, so it is
  // stored but neither counted nor numbered: ALLOC SIZE is 3 for four stored keys, and key 5 gets
  // number 3.
  a.element(strValue("x"));
  a.element(intValue(5)).element(intValue(1)).setPoint({1, 2});
  a.array()->id = 3;
  // Key 5 exists by now, so element finds its entry and adds none.
  a.element(intValue(5)).array()->id = 4;
  const std::string expected =
      "\n"
      "| ARRAY <ID=3> <ALLOC SIZE=3> ...\n"
      "| 1 : [\"name\"] = abc\n"
      "| 2 : [2] = 7\n"
      "| 3 : [5] = \n"
      "|   ARRAY <ID=4> <ALLOC SIZE=1> ...\n"
      "|   1 : [1] = (1,2)    ";
  EXPECT_EQ(a.toText(), expected);
  EXPECT_EQ(a.array()->dumpText(0), expected);
  EXPECT_EQ(storedKeys(*a.array()), "name,2,x,5");  // nothing sorted
}

TEST(DumpText, ItemExample) {
  Item item;
  item.name = "song";
  item.label = 3;
  item.value.setInt(10);
  item.option.setString("loop");
  item.flags = 2;
  // The empty array prints its whole header inside the tag, and its two closing blanks end up just
  // before the ">".
  item.array = arrayOf({});
  item.array.array()->id = 7;
  EXPECT_EQ(
      item.toText(),
      "Item(song,Label(3),10)<option=loop><flags=2><array=\n| ARRAY <ID=7> <ALLOC SIZE=0> ...  >");
  // The array in the copied Item has an id of its own, so only the first 22 characters, up to the
  // closing parenthesis, can be compared.
  EXPECT_EQ(itemValue(item).toText().substr(0, 22), "Item(song,Label(3),10)");
}

// Flags print as lower-case hex without prefix or padding, so 255 becomes ff, while the label is
// signed decimal. Nul fields leave their places empty but keep the commas and tags.
TEST(DumpText, ItemFields) {
  struct Case {
    const char* name;
    std::uint32_t flags;
    std::int32_t label;
    std::string expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"new item", 2, 0, "Item(,Label(0),)<option=><flags=2><array=>"},
      {"flags 255", 255, 0, "Item(,Label(0),)<option=><flags=ff><array=>"},
      {"all 32 flag bits", 0xffffffffu, 0, "Item(,Label(0),)<option=><flags=ffffffff><array=>"},
      {"flags 0", 0, -4, "Item(,Label(-4),)<option=><flags=0><array=>"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item item;
    item.flags = c.flags;
    item.label = c.label;
    EXPECT_EQ(item.toText(), c.expected);
  }
}

// The value, option and array fields each print as the text of whatever type they hold. An Item
// inside an Item therefore appears in full, with its own options, before the outer parenthesis
// closes.
TEST(DumpText, ItemValuesOfOtherTypes) {
  Item inner;
  inner.name = "in";
  Item item;
  item.name = "out";
  item.value.setItem(inner);
  item.option = errorValue();
  item.array.setLabel(4);
  EXPECT_EQ(item.toText(),
            "Item(out,Label(0),Item(in,Label(0),)<option=><flags=2><array=>)<option=Error><flags=2>"
            "<array=Label(4)>");
}

// Numbers follow the printed entries, not the stored positions: live keys 1, 3 and 4 are numbered
// 1 to 3. An entry with tag 11 is left out like a dead one, whereas an Error value is printed and
// counted. A Str key loses its quotes when its value is an Array.
TEST(DumpText, Arrays) {
  struct Case {
    const char* name;
    Value v;
    std::string expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"empty", arrayOf({}), "\n| ARRAY <ID=0> <ALLOC SIZE=0> ...  "},
      {"only a dead entry", arrayOf({{intValue(1), Value()}}), "\n| ARRAY <ID=0> <ALLOC SIZE=0> ...  "},
      {"numbers skip dead entries", arrayOf({{intValue(1), strValue("a")}, {intValue(2), Value()}, {intValue(3), strValue("c")}, {intValue(4), strValue("d")}}), "\n| ARRAY <ID=0> <ALLOC SIZE=3> ...\n| 1 : [1] = a\n| 2 : [3] = c\n| 3 : [4] = d  "},
      {"key types", arrayOf({{labelValue(4), intValue(1)}, {pointValue(1, 2), intValue(2)}, {intValue(-9), strValue("n")}, {Value(), intValue(3)}}), "\n| ARRAY <ID=0> <ALLOC SIZE=4> ...\n| 1 : [Label(4)] = 1\n| 2 : [(1,2)] = 2\n| 3 : [-9] = n\n| 4 : [] = 3  "},
      {"Str key quoted unless the value is an Array", arrayOf({{strValue("k"), intValue(1)}, {strValue("a"), arrayOf({})}}), "\n| ARRAY <ID=0> <ALLOC SIZE=2> ...\n| 1 : [\"k\"] = 1\n| 2 : [a] = \n|   ARRAY <ID=0> <ALLOC SIZE=0> ...    "},
      {"value types", arrayOf({{intValue(1), errorValue()}, {intValue(2), rawTag(11)}, {intValue(3), rectValue(1, 2, 3, 4)}, {intValue(4), timerValue(1, 2, 0)}}), "\n| ARRAY <ID=0> <ALLOC SIZE=3> ...\n| 1 : [1] = Error\n| 2 : [3] = (1,2)-(3,4)\n| 3 : [4] = Timer(1,2)<Type=Normal>  "},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ids are run-wide serial numbers; show them all as 0 here.
    std::vector<Value*> pending{const_cast<Value*>(&c.v)};
    // An explicit stack reaches arrays nested as entry values at whatever depth. Keys and Item
    // fields are not followed, so an array placed there would keep its serial id and the expected
    // text would not match.
    while (!pending.empty()) {
      Value* v = pending.back();
      pending.pop_back();
      if (v->type != ValueType::Array) continue;
      v->array()->id = 0;
      // count covers stored entries, dead ones included; their Nul values are pushed too and
      // dropped by the type check.
      for (std::int32_t i = 0; i < v->array()->count; ++i)
        pending.push_back(v->array()->pairs[i].value);
    }
    EXPECT_EQ(c.v.toText(), c.expected);
  }
}

TEST(DumpText, IndentationGrowsWithNesting) {
  Value top;
  // Each element call on a Nul Value turns it into an Array, so this one statement builds three
  // levels.
  top.element(intValue(1)).element(intValue(2)).element(intValue(3)).setString("deep");
  top.array()->id = 10;
  top.element(intValue(1)).array()->id = 11;
  top.element(intValue(1)).element(intValue(2)).array()->id = 12;
  // Header and entries of one array share an indentation, which grows by two spaces per level. The
  // six blanks at the end are the closing pairs of all three arrays.
  EXPECT_EQ(top.toText(),
            "\n| ARRAY <ID=10> <ALLOC SIZE=1> ..."
            "\n| 1 : [1] = "
            "\n|   ARRAY <ID=11> <ALLOC SIZE=1> ..."
            "\n|   1 : [2] = "
            "\n|     ARRAY <ID=12> <ALLOC SIZE=1> ..."
            "\n|     1 : [3] = deep"
            "      ");
}

// An array held by an Item is dumped from depth 0 again, so its header stands at the left margin
// although the Item is itself an entry of top. An array stored directly as an entry value would be
// indented.
TEST(DumpText, ArraysReachedOtherwiseStartAtDepthZero) {
  Item item;
  item.array = arrayOf({});
  Value top;
  top.element(intValue(1)).setItem(item);
  top.element(intValue(1)).item()->array.array()->id = 5;  // the copy's own id
  top.array()->id = 6;
  EXPECT_EQ(top.toText(),
            "\n| ARRAY <ID=6> <ALLOC SIZE=1> ..."
            "\n| 1 : [1] = Item(,Label(0),)<option=><flags=2><array="
            "\n| ARRAY <ID=5> <ALLOC SIZE=0> ...  >"
            "  ");
}

TEST(DumpText, DoesNotDisturbAWalk) {
  Value v = arrayOf({{intValue(2), intValue(1)}, {intValue(1), intValue(1)}});
  // Sorting gives the order 1,2 and rewinding puts the cursor at the start, so the single next
  // call below moves it to 1.
  v.array()->sortAndRewind();
  Value key;
  v.array()->next(key);
  // A dump that used the array's own cursor would move it, and the next call below would no longer
  // give key 2.
  v.toText();
  EXPECT_EQ(v.array()->cursor, 1);
  EXPECT_EQ(storedKeys(*v.array()), "1,2");
  v.array()->next(key);  // the walk goes on where it was
  EXPECT_EQ(key.number, 2);
}

}  // namespace
