// The Value variant's layout, creation, clear, assign, setters, move,
// element and sortKey, and sharedNul.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ValueCases.h"

namespace {

// The offsets follow from three 4-byte words: number at 0, the payload pointer at 4, the type tag
// at 8, 12 bytes in all. A wider pointer would change both payload's size and the offsets after
// it, so these checks run on 32-bit builds alone.
TEST(ValueLayout, IsThreeWordsOnThe32BitTarget) {
  if constexpr (sizeof(void*) == 4) {
    EXPECT_EQ(sizeof(Value), 12u);
    EXPECT_EQ(offsetof(Value, number), 0u);
    EXPECT_EQ(offsetof(Value, payload), 4u);
    EXPECT_EQ(offsetof(Value, type), 8u);
  }
  // The tag's own size is checked on every target. Four bytes are what let the tag 0xFFFFFFFF,
  // used by the tests below, stand for -1.
  EXPECT_EQ(sizeof(ValueType), 4u);
}

TEST(ValueCreate, StartsInTheStateOfItsKind) {
  EXPECT_EQ(Value().type, ValueType::Nul);
  const Value n(-7);
  EXPECT_EQ(n.type, ValueType::Int);
  EXPECT_EQ(n.number, -7);
  // The length is given explicitly because construction from a bare char pointer would stop at the
  // zero byte and leave just "a". With 3 given, the check shows that Value stores counted bytes
  // and not a C string.
  const std::string bytes("a\0b", 3);
  const Value s(bytes);
  ASSERT_EQ(s.type, ValueType::Str);
  EXPECT_EQ(*s.str(), bytes);
  EXPECT_EQ(sharedNul.type, ValueType::Nul);
}

// Covers each kind of payload as well as tags outside the known range, since clear has to pick the
// right release from the tag alone.
TEST(ValueClear, EveryTagEndsNul) {
  // Declared before the table so that it outlives the Ref made from it. Its state is checked after
  // the loop: clearing a Ref must drop the reference and leave what it refers to alone.
  Value target(9);
  int notOwned = 0;
  struct Case {
    const char* name;
    // A factory instead of a stored Value, because a vector built from a braced list copies its
    // elements. This way clear works on the Value as it was made and not on a copy of it.
    std::function<Value()> make;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"Nul", [] { return Value(); }},
      {"Error", [] { return errorValue(); }},
      {"Int", [] { return intValue(4); }},
      {"Str", [] { return strValue("abc"); }},
      {"Timer", [] { return timerValue(1, 2, 1); }},
      {"Point", [] { return pointValue(1, 2); }},
      {"Rect", [] { return rectValue(1, 2, 3, 4); }},
      {"Label", [] { return labelValue(3); }},
      {"Array", [] { return arrayOf({{intValue(1), strValue("x")}}); }},
      {"Item", [] { return itemValue(Item()); }},
      {"Ref", [&] { return refTo(target); }},
      // Out-of-range tags own nothing: a payload pointing at a local must not be freed.
      {"tag 11", [&] { Value v = rawTag(11); v.payload = &notOwned; return v; }},
      {"tag -1", [&] { Value v = rawTag(0xFFFFFFFFu); v.payload = &notOwned; return v; }},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Value v = c.make();
    v.clear();
    EXPECT_EQ(v.type, ValueType::Nul);
    // Clearing again must be harmless. The first call may leave old words behind, as
    // KeepsStaleWords shows for number, so the Nul tag has to be what prevents a second release.
    v.clear();
    EXPECT_EQ(v.type, ValueType::Nul);
  }
  EXPECT_EQ(target.type, ValueType::Int);
  EXPECT_EQ(target.number, 9);
}

// clear resets the tag and leaves the number word as it was. Code that reads number must therefore
// look at type first: here a Nul still holds 42.
TEST(ValueClear, KeepsStaleWords) {
  Value v(42);
  v.clear();
  EXPECT_EQ(v.number, 42);
}

// A copy must hold equal contents in a payload of its own. Kinds without an owned payload are in
// the next test, and Ref, which shares on purpose, has its own.
TEST(ValueAssign, CopiesDeeply) {
  Item song;
  song.name = "song";
  struct Case {
    const char* name;
    Value source;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"Str", strValue("abc")},
      {"Timer", timerValue(5, 6, 1)},
      {"Point", pointValue(-1, 2)},
      {"Rect (not normalised)", rectValue(30, 40, 10, 20)},
      {"Array", arrayOf({{intValue(0), strValue("play")}})},
      {"Item", itemValue(song)},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Value copy;
    copy.assign(c.source);
    EXPECT_EQ(copy.type, c.source.type);
    // With a shared pointer both Values would release the same object when they end.
    EXPECT_NE(copy.payload, c.source.payload);
    // The Rect row has left 30 beyond right 10 and top 40 beyond bottom 20. A copy that sorted the
    // edges would hold 10, 20, 30, 40 and differ from the source in all four numbers.
    EXPECT_TRUE(copy.looseEquals(c.source));
  }
}

// An unknown tag is not carried over: assigning from tag 11 or -1 gives a plain Nul, so such a tag
// does not spread through copies.
TEST(ValueAssign, ScalarsAndTagsWithoutPayload) {
  struct Case {
    const char* name;
    Value source;
    ValueType expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"Nul", Value(), ValueType::Nul},
      {"Error", errorValue(), ValueType::Error},
      {"Int", intValue(-3), ValueType::Int},
      {"Label", labelValue(8), ValueType::Label},
      {"tag 11 gives Nul", rawTag(11), ValueType::Nul},
      {"tag -1 gives Nul", rawTag(0xFFFFFFFFu), ValueType::Nul},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with a string so that every row also has to replace a Value that owns a payload.
    Value v("old payload, released");
    v.assign(c.source);
    EXPECT_EQ(v.type, c.expected);
    // number has a meaning for Int and Label. For the other kinds it may be a leftover word, so it
    // is not compared.
    if (c.expected == ValueType::Int || c.expected == ValueType::Label) {
      EXPECT_EQ(v.number, c.source.number);
    }
  }
}

// Self-assignment must keep the very same payload object, not just equal text. setItem differs
// here: given its own item, it builds a new one.
TEST(ValueAssign, ToItselfChangesNothing) {
  Value v("same");
  void* const before = v.payload;
  v.assign(v);
  EXPECT_EQ(v.payload, before);
  EXPECT_EQ(*v.str(), "same");
}

// Assigning a Ref copies the reference, not the target. Clearing both Refs must leave the target's
// string intact; target is declared first, so it is also destroyed last.
TEST(ValueAssign, RefSharesItsTarget) {
  Value target("kept");
  Value first = refTo(target);
  Value second;
  second.assign(first);
  EXPECT_EQ(second.type, ValueType::Ref);
  EXPECT_EQ(second.target(), &target);
  first.clear();
  second.clear();
  EXPECT_EQ(*target.str(), "kept");
}

// The copy gets an id of its own, and changes to it must not show in the source. Looking up key 1
// in a finds the existing pair, so that read does not disturb the count of 1 checked next.
TEST(ValueAssign, ArrayCopyIsIndependentWithItsOwnId) {
  Value a = arrayOf({{intValue(1), strValue("one")}});
  Value b;
  b.assign(a);
  EXPECT_NE(b.array()->id, a.array()->id);
  b.element(intValue(1)).setString("changed");
  b.element(intValue(2)).setInt(2);
  EXPECT_EQ(*a.element(intValue(1)).str(), "one");
  EXPECT_EQ(a.array()->liveCount(), 1);
  EXPECT_EQ(b.array()->liveCount(), 2);
}

// Mended fault: assign used to release the old payload before copying, so a
// source inside the target was read after it was freed.
TEST(ValueAssign, FromInsideItself) {
  {
    Value v = arrayOf({{intValue(1), strValue("inner")}, {intValue(2), intValue(5)}});
    v.assign(v.element(intValue(1)));
    ASSERT_EQ(v.type, ValueType::Str);
    EXPECT_EQ(*v.str(), "inner");
  }
  {
    // Here the source is itself an array one level down, so its pairs must be copied in full
    // before the outer array goes. Reaching the Point through key "k" afterwards proves that the
    // nested contents survived.
    Value v = arrayOf({{intValue(0), arrayOf({{strValue("k"), pointValue(1, 2)}})}});
    v.assign(v.element(intValue(0)));
    ASSERT_EQ(v.type, ValueType::Array);
    EXPECT_EQ(v.element(strValue("k")).toText(), "(1,2)");
  }
  {
    // The same situation through an Item: the source is the value field of the item that v owns
    // and is about to give up.
    Item inner;
    inner.value.setString("deep");
    Value v = itemValue(inner);
    v.assign(v.item()->value);
    ASSERT_EQ(v.type, ValueType::Str);
    EXPECT_EQ(*v.str(), "deep");
  }
}

// Mended fault: setItem used to release the old payload before copying.
TEST(ValueSetItem, FromInsideItself) {
  {
    Item inner;
    inner.name = "inner";
    inner.value.setInt(3);
    Item outer;
    outer.name = "outer";
    outer.value.setItem(inner);
    Value v = itemValue(outer);
    // The argument lies two levels down, in the item held by the value of v's own item. Releasing
    // the outer item would take the inner one with it, so the copy has to come first.
    v.setItem(*v.item()->value.item());
    ASSERT_EQ(v.type, ValueType::Item);
    EXPECT_EQ(v.item()->name, "inner");
    EXPECT_EQ(v.item()->value.number, 3);
  }
  {
    Item self;
    self.name = "self";
    Value v = itemValue(self);
    void* const before = v.payload;
    v.setItem(*v.item());
    // The new item is made while the old one still exists, so the two addresses must differ. If
    // the old one were freed first, the allocator could hand out the same address again.
    EXPECT_NE(v.payload, before);
    EXPECT_EQ(v.item()->name, "self");
  }
  {
    Item inner;
    inner.name = "held";
    Value v;
    // element turns the Nul into an array and returns the new node, which then holds the item. The
    // next call replaces that array with an item taken from inside it.
    v.element(intValue(0)).setItem(inner);
    v.setItem(*v.element(intValue(0)).item());
    EXPECT_EQ(v.item()->name, "held");
  }
}

// The argument has left 10 and right 0. On any other kind a new rect is made with its edges
// sorted, giving 0, 0, 10, 5. On a Rect the four numbers are written into the existing object as
// given, so the edges stay reversed.
TEST(ValueSetRect, NormalisesOnlyWhenTheTypeChanges) {
  struct Case {
    const char* name;
    std::function<Value()> make;
    bool inPlace;
    RectData expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"on Nul", [] { return Value(); }, false, {0, 0, 10, 5}},
      {"on Point", [] { return pointValue(1, 1); }, false, {0, 0, 10, 5}},
      {"on Str", [] { return strValue("1,2,3,4"); }, false, {0, 0, 10, 5}},
      {"on Rect", [] { return rectValue(1, 2, 3, 4); }, true, {10, 0, 0, 5}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Value v = c.make();
    void* const before = v.payload;
    RectData& stored = v.setRect({10, 0, 0, 5});
    EXPECT_EQ(v.type, ValueType::Rect);
    // The returned reference must be the stored rect itself, so that a caller can go on editing
    // it.
    EXPECT_EQ(&stored, v.rect());
    EXPECT_EQ(*v.rect(), c.expected);
    EXPECT_EQ(v.payload == before, c.inPlace);
  }
}

// A Str keeps its string object and changes its contents, so a pointer to that object stays valid.
// Any other kind is given a new string.
TEST(ValueSetString, InPlaceKeepsTheStringObject) {
  struct Case {
    const char* name;
    std::function<Value()> make;
    bool inPlace;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"on Str", [] { return strValue("old bytes"); }, true},
      {"on Nul", [] { return Value(); }, false},
      {"on Int", [] { return intValue(1); }, false},
      {"on Array", [] { return arrayOf({{intValue(1), intValue(2)}}); }, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Value v = c.make();
    void* const before = v.payload;
    std::string& stored = v.setString("new");
    EXPECT_EQ(v.type, ValueType::Str);
    EXPECT_EQ(&stored, v.str());
    EXPECT_EQ(stored, "new");
    EXPECT_EQ(v.payload == before, c.inPlace);
  }
}

TEST(ValueSetString, ArgumentInsideTheOldPayload) {
  Item item;
  item.name = "from the item";
  Value v = itemValue(item);
  // The argument refers to a string owned by the item being replaced, so its bytes must be taken
  // before the item is released.
  v.setString(v.item()->name);
  ASSERT_EQ(v.type, ValueType::Str);
  EXPECT_EQ(*v.str(), "from the item");

  Value s("abcdef");
  // This takes the in-place path with a view into the very buffer being overwritten: three bytes
  // from offset 2 of "abcdef" are "cde".
  s.setString(std::string_view(*s.str()).substr(2, 3));
  EXPECT_EQ(*s.str(), "cde");
}

TEST(ValueSetPoint, InPlaceOrFresh) {
  Value p = pointValue(1, 2);
  void* const before = p.payload;
  p.setPoint({-3, 4});
  EXPECT_EQ(p.payload, before);
  EXPECT_EQ(*p.point(), (PointData{-3, 4}));

  Value r = rectValue(5, 6, 7, 8);
  r.setPoint({7, -8});
  EXPECT_EQ(r.type, ValueType::Point);
  EXPECT_EQ(*r.point(), (PointData{7, -8}));
}

TEST(ValueSetInt, InPlaceOrAfterClearing) {
  Value v(1);
  v.setInt(-5);
  EXPECT_EQ(v.number, -5);
  Value s("text");
  s.setInt(6);
  EXPECT_EQ(s.type, ValueType::Int);
  EXPECT_EQ(s.number, 6);
}

// The timer starts with adjust 1, so the 0 read afterwards shows that setTimer resets it instead
// of keeping the earlier setting.
TEST(ValueSetTimer, AlwaysFreshWithAdjustZero) {
  Value v = timerValue(1, 2, 1);
  EXPECT_EQ(&v.setTimer(3, 4), &v);
  EXPECT_EQ(v.timer()->first, 3);
  EXPECT_EQ(v.timer()->second, 4);
  EXPECT_EQ(v.timer()->adjust, 0);
}

TEST(ValueSetTimerAdjust, OnlyOnATimer) {
  struct Case {
    const char* name;
    std::int32_t flag;
    std::int32_t expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"5 gives 1", 5, 1},
      {"-1 gives 1", -1, 1},
      {"1 gives 1", 1, 1},
      {"0 gives 0", 0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the opposite of the expected result: 0 where 1 is expected, 1 where 0 is. Each
    // row therefore needs a real change, and a call that did nothing would fail.
    Value t = timerValue(1, 2, 1 - c.expected);
    t.setTimerAdjust(c.flag);
    EXPECT_EQ(t.timer()->adjust, c.expected);
  }
  Value p = pointValue(3, 4);
  // On any kind but Timer the call must be ignored. The Point keeps its type and both coordinates.
  p.setTimerAdjust(5);
  EXPECT_EQ(p.type, ValueType::Point);
  EXPECT_EQ(*p.point(), (PointData{3, 4}));
}

TEST(ValueSetLabel, ReplacesAnything) {
  Value v("text");
  EXPECT_EQ(&v.setLabel(7), &v);
  EXPECT_EQ(v.type, ValueType::Label);
  EXPECT_EQ(v.number, 7);
}

// Asking for an element of something that is not an array discards the old content, makes an empty
// array and adds the key with a Nul node. Even a lookup meant as a read can therefore change the
// Value.
TEST(ValueElement, TurnsAnythingButAnArrayIntoOne) {
  struct Case {
    const char* name;
    std::function<Value()> make;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"Nul", [] { return Value(); }},
      {"Int 5", [] { return intValue(5); }},
      {"Str", [] { return strValue("gone"); }},
      {"Item", [] { return itemValue(Item()); }},
      {"tag 11", [] { return rawTag(11); }},
      {"tag -1", [] { return rawTag(0xFFFFFFFFu); }},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Value v = c.make();
    // Read after make and before element, because the new array is expected to take exactly this
    // id.
    const std::int32_t id = nextArrayId;
    Value& node = v.element(strValue("k"));
    ASSERT_EQ(v.type, ValueType::Array);
    EXPECT_EQ(v.array()->id, id);
    EXPECT_EQ(node.type, ValueType::Nul);
    EXPECT_EQ(v.array()->count, 1);
    // count includes the pair just added, while liveCount leaves out pairs whose node is Nul: 1
    // against 0.
    EXPECT_EQ(v.array()->liveCount(), 0);
    EXPECT_EQ(*v.array()->pairs[0].key->str(), "k");
    // The second lookup must find the same node instead of adding another, so count stays at 1.
    EXPECT_EQ(&v.element(strValue("k")), &node);
    EXPECT_EQ(v.array()->count, 1);
  }
}

TEST(ValueElement, KeyInsideTheDiscardedContent) {
  Item item;
  item.value.setString("key");
  Value v = itemValue(item);
  // The key is part of the item that element throws away, so it has to be copied before the old
  // content is released.
  v.element(v.item()->value).setInt(1);
  ASSERT_EQ(v.type, ValueType::Array);
  EXPECT_EQ(*v.array()->pairs[0].key->str(), "key");
}

// Kinds other than Int and Label give 0. The string "5" is not converted to a number, and a Point
// does not offer its x.
TEST(ValueSortKey, NumberOfIntAndLabelOnly) {
  struct Case {
    const char* name;
    Value v;
    std::int32_t expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"Int", intValue(-9), -9},
      {"Label", labelValue(7), 7},
      {"Str", strValue("5"), 0},
      {"Point", pointValue(3, 4), 0},
      {"Nul", Value(), 0},
      {"tag 11", rawTag(11), 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.v.sortKey(), c.expected);
  }
}

TEST(ValueMove, LeavesTheSourceNul) {
  Value a("moved");
  void* const payload = a.payload;
  Value b(std::move(a));
  // The source must end as Nul, since both Values would otherwise release the payload that b now
  // holds.
  EXPECT_EQ(a.type, ValueType::Nul);
  EXPECT_EQ(b.payload, payload);
  // Moving an element over its own array: the element is taken first.
  Value c = arrayOf({{intValue(0), strValue("inner")}});
  void* const inner = c.element(intValue(0)).payload;
  c = std::move(c.element(intValue(0)));
  EXPECT_EQ(c.type, ValueType::Str);
  // An equal address shows that the string was handed over and not copied, even though the array
  // that held it is gone.
  EXPECT_EQ(c.payload, inner);
}

}  // namespace
