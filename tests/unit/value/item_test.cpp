// the Item record's new state, clear, copy, assignment, equality
// and recursive destruction.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ValueCases.h"

namespace {

TEST(Item, NewItemIsCleared) {
  const Item item;
  EXPECT_TRUE(item.name.empty());
  EXPECT_EQ(item.label, 0);
  EXPECT_EQ(item.value.type, ValueType::Nul);
  EXPECT_EQ(item.option.type, ValueType::Nul);
  EXPECT_EQ(item.array.type, ValueType::Nul);
  EXPECT_EQ(item.flags, 2u);
  EXPECT_TRUE(item.equals(Item()));
}

// Each field starts with something other than its new state, and the three values own an Array, an
// Item and another Array that clear has to let go.
TEST(Item, ClearResetsEveryField) {
  Item item;
  item.name = "name";
  item.label = 4;
  item.value.element(intValue(1)).setString("array in value");
  item.option.setItem(Item());
  item.array.element(intValue(0)).setInt(1);
  item.flags = 0;
  item.clear();
  EXPECT_TRUE(item.equals(Item()));
  // equals compares the three values loosely and would accept Int 0 in place of Nul, so their
  // types are checked separately.
  EXPECT_EQ(item.value.type, ValueType::Nul);
  EXPECT_EQ(item.option.type, ValueType::Nul);
  EXPECT_EQ(item.array.type, ValueType::Nul);
  EXPECT_EQ(item.flags, 2u);
}

// Name, label and flags must match, with the name compared by case and only up to a NUL. The
// value, option and array fields are compared loosely: in the base item they are Nul, so Int 0, an
// empty Str or a zero Rect changes nothing, while an empty Array does.
TEST(Item, EqualityByField) {
  struct Case {
    const char* name;
    std::function<void(Item&)> change;
    bool equal;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"nothing", [](Item&) {}, true},
      {"flags 3", [](Item& i) { i.flags = 3; }, false},
      {"name in other case", [](Item& i) { i.name = "SONG"; }, false},
      {"name equal up to NUL", [](Item& i) { i.name = std::string("song\0x", 6); }, true},
      {"label", [](Item& i) { i.label = 1; }, false},
      {"value Int 0 is loosely Nul", [](Item& i) { i.value.setInt(0); }, true},
      {"value Int 1", [](Item& i) { i.value.setInt(1); }, false},
      {"option empty Str", [](Item& i) { i.option.setString(""); }, true},
      {"option Str", [](Item& i) { i.option.setString("loop"); }, false},
      {"array Rect (0, 0, 0, 0)", [](Item& i) { i.array.setRect({0, 0, 0, 0}); }, true},
      {"array empty Array", [](Item& i) { i.array = arrayOf({}); }, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item base;
    base.name = "song";
    // Each change is made to a copy of the base, so one field at most differs, and the result must
    // be the same from both sides.
    Item changed(base);
    c.change(changed);
    EXPECT_EQ(base.equals(changed), c.equal);
    EXPECT_EQ(changed.equals(base), c.equal);
    // Strict equality of Item values delegates to the same loose test.
    EXPECT_EQ(itemValue(base).equals(itemValue(changed)), c.equal);
  }
}

TEST(Item, CopyOwnsASeparateArray) {
  Item item;
  item.array.element(intValue(0)).setString("zero");
  Item copy(item);
  // The copied array gets a new id, and an entry added to it does not show up in the source.
  EXPECT_NE(copy.array.array()->id, item.array.array()->id);
  copy.array.element(intValue(1)).setInt(1);
  EXPECT_EQ(item.array.array()->count, 1);
  EXPECT_EQ(copy.array.array()->count, 2);
  EXPECT_FALSE(copy.equals(item));
}

TEST(Item, AssignCopiesEveryField) {
  Item source;
  source.name = "ball";
  source.label = 3;
  source.value.setInt(10);
  source.option.setString("loop");
  source.array.element(strValue("k")).setPoint({1, 2});
  source.flags = 0xffffffffu;
  Item target;
  // The target already holds a Str, so assign has to replace an old value and not just fill an
  // empty item.
  target.value.setString("old");
  EXPECT_EQ(&target.assign(source), &target);
  EXPECT_TRUE(target.equals(source));
  EXPECT_EQ(target.flags, 0xffffffffu);
  EXPECT_NE(target.array.payload, source.array.payload);
  // Assigning an item to itself must keep its contents, so the fields may not be cleared before
  // they are read.
  target.assign(target);
  EXPECT_TRUE(target.equals(source));
}

// The source lives inside outer.value, which the assignment itself replaces. Its fields must be
// taken before that value is destroyed, or the option "kept" would be lost. The inner item's value
// is Nul, so outer.value ends as Nul.
TEST(Item, AssignFromAnItemInsideItself) {
  Item inner;
  inner.name = "inner";
  inner.option.setString("kept");
  Item outer;
  outer.name = "outer";
  outer.value.setItem(inner);
  outer.assign(*outer.value.item());
  EXPECT_EQ(outer.name, "inner");
  EXPECT_EQ(outer.value.type, ValueType::Nul);
  EXPECT_EQ(*outer.option.str(), "kept");
}

TEST(Item, NestedItemsAreCopiedComparedAndDestroyed) {
  Item leaf;
  leaf.name = "leaf";
  leaf.array.element(intValue(1)).setString("deep");
  Item middle;
  middle.name = "middle";
  middle.value.setItem(leaf);
  Item top;
  top.value.setItem(middle);
  Item copy(top);
  EXPECT_TRUE(copy.equals(top));
  // The change is made two items down, inside the copy's array. It must make the two items unequal
  // and leave "deep" in the original, which holds only if each level was copied and not shared.
  copy.value.item()->value.item()->array.element(intValue(1)).setString("changed");
  EXPECT_FALSE(copy.equals(top));
  EXPECT_EQ(*top.value.item()->value.item()->array.element(intValue(1)).str(), "deep");
}

}  // namespace
