// The pack writer: every worked example byte for byte, the edge cases of
// the format, and the one effect writing has (arrays sorted in place).
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "ValueCases.h"
#include "pack/PackText.h"
#include "value/ValueArray.h"

namespace {

// It lives at namespace scope so that the Ref made by the "Ref" case still points at an existing
// Value when its lambda runs inside a test. The 9 never shows in the output, because a Ref is
// written as 0Unk.
Value refTarget(9);

// One row of the table. The case holds a function rather than a finished Value because writing
// sorts arrays in place: each test builds its own Value and cannot see the order another test left
// behind.
struct EncodeCase {
  const char* name;
  std::function<Value()> make;
  // The expected text without the prefix. The leading number counts the bytes after the
  // three-letter tag, so 10Ary1Int11Int2 has a body of two five-byte values. A std::string keeps
  // the length right when the text holds a NUL byte.
  std::string packed;
};

// clang-format off
const EncodeCase encodeCases[] = {
    {"Int 42", [] { return intValue(42); }, "2Int42"},
    {"Int -7", [] { return intValue(-7); }, "2Int-7"},
    {"Int 0", [] { return intValue(0); }, "1Int0"},
    {"Int minimum", [] { return intValue(INT32_MIN); }, "11Int-2147483648"},
    {"Str play", [] { return strValue("play"); }, "4Strplay"},
    {"Str empty", [] { return strValue(""); }, "0Str"},
    {"Str minus", [] { return strValue("-"); }, "1Str-"},
    {"Str double-byte", [] { return strValue("\x82\xa0"); }, "2Str\x82\xa0"},
    {"Str with NUL", [] { return strValue(bytes("a\0b")); }, bytes("3Stra\0b")},
    {"Str of packed text", [] { return strValue("QlmPack:0Nul"); }, "12StrQlmPack:0Nul"},
    {"Nul", [] { return Value(); }, "0Nul"},
    {"Point", [] { return pointValue(3, -4); }, "4Pnt3,-4"},
    {"Rect", [] { return rectValue(0, 0, 640, 480); }, "11Rct0,0,640,480"},
    {"Rect unnormalised", [] { return rectValue(640, 480, 0, 0); }, "11Rct640,480,0,0"},
    {"Timer", [] { return timerValue(1000, 0, 1); }, "8Tmr1000,0,1"},
    {"Timer normal", [] { return timerValue(-5, 6, 0); }, "6Tmr-5,6,0"},
    {"Label unregistered", [] { return labelValue(5); }, "1Lbl5"},
    {"Error", [] { return errorValue(); }, "0Unk"},
    {"Ref", [] { return refTo(refTarget); }, "0Unk"},
    {"tag 11", [] { return rawTag(11); }, "0Unk"},
    {"tag -1", [] { return rawTag(0xFFFFFFFFu); }, "0Unk"},
    {"command array", [] { return arrayOf({{intValue(0), strValue("seteventnotify")}, {intValue(1), strValue("true")}}); }, "37Ary1Int014Strseteventnotify1Int14Strtrue"},
    {"array written sorted", [] { return arrayOf({{intValue(5), strValue("a")}, {intValue(1), strValue("b")}}); }, "20Ary1Int11Strb1Int51Stra"},
    {"array of mixed keys", [] { return arrayOf({{strValue("x"), intValue(1)}, {intValue(-1), intValue(2)}, {intValue(3), intValue(4)}}); }, "31Ary2Int-11Int21Strx1Int11Int31Int4"},
    {"nested array", [] { return arrayOf({{intValue(0), arrayOf({{intValue(2), intValue(7)}, {intValue(1), strValue("ab")}})}}); }, "31Ary1Int021Ary1Int12Strab1Int21Int7"},
    {"array of one dead entry", [] { return arrayOf({{intValue(0), Value()}}); }, "0Ary"},
    {"array of one live and one dead entry", [] { return arrayOf({{intValue(0), Value()}, {intValue(1), intValue(2)}}); }, "10Ary1Int11Int2"},
    {"array with a Nul key", [] { return arrayOf({{Value(), intValue(2)}}); }, "9Ary0Nul1Int2"},
    {"array holding an array of dead entries", [] { return arrayOf({{intValue(0), arrayOf({{intValue(1), Value()}})}}); }, "9Ary1Int00Ary"},
    {"array holding an Error", [] { return arrayOf({{intValue(0), errorValue()}}); }, "9Ary1Int00Unk"},
    {"Item", [] { return itemValue("ball", 3, intValue(10), Value(), Value(), 0); }, "32Itm4Strball1Int32Int100Nul0Nul1Int0"},
    {"Item with an Error option", [] { return itemValue("ball", 3, intValue(10), errorValue(), Value(), 0); }, "32Itm4Strball1Int32Int100Unk0Nul1Int0"},
    {"Item cleared flags and empty name", [] { return itemValue("", 0, Value(), Value(), Value(), 2); }, "26Itm0Str1Int00Nul0Nul0Nul1Int2"},
    {"Item flags above 2^31", [] { return itemValue("", 0, Value(), Value(), Value(), 0xFFFFFFFFu); }, "27Itm0Str1Int00Nul0Nul0Nul2Int-1"},
};
// clang-format on

class EncodeTest : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, WritesPackedValue) {
  Value v = GetParam().make();
  EXPECT_EQ(PackText::encode(v), GetParam().packed);
}

// The prefix stands once, in front of the outermost value, and no length counts it. Nested values
// carry none, as 9Ary1Int00Ary shows.
TEST_P(EncodeTest, PackIsPrefixAndPackedValue) {
  Value v = GetParam().make();
  EXPECT_EQ(PackText::pack(v), "QlmPack:" + GetParam().packed);
}

INSTANTIATE_TEST_SUITE_P(Examples, EncodeTest, testing::ValuesIn(encodeCases),
                         caseName<EncodeCase>);

// The 50 bytes are 8 for the prefix, 5 for 37Ary and 37 for the body, which is 5 + 19 for the
// first entry and 5 + 8 for the second.
TEST(PackTest, CommandTextIsFiftyBytes) {
  Value v = arrayOf({{intValue(0), strValue("seteventnotify")}, {intValue(1), strValue("true")}});
  const std::string text = PackText::pack(v);
  EXPECT_EQ(text, "QlmPack:37Ary1Int014Strseteventnotify1Int14Strtrue");
  EXPECT_EQ(text.size(), 50u);
}

// The body leaves out the 32Itm header that encode puts before the same fields. Their order is
// fixed: name, label, value, option, array, flags, here 8 + 5 + 6 + 4 + 4 + 5 = 32 bytes.
TEST(PackTest, EncodeItemIsTheItemBody) {
  Value v = itemValue("ball", 3, intValue(10), Value(), Value(), 0);
  EXPECT_EQ(PackText::encodeItem(*v.item()), "4Strball1Int32Int100Nul0Nul1Int0");
}

// Writing sorts every array it reaches in place and leaves its walk at the
// end; arrays used as keys are written from copies and keep their order.
TEST(PackTest, SortsReachedArraysInPlace) {
  // No two outer keys share a sort key (an Array key's is 0), so that the
  // written order is fixed whatever the C library's qsort does with ties.
  Value v = arrayOf(
      {{intValue(4), arrayOf({{intValue(3), strValue("c")}, {intValue(1), strValue("a")}})}});
  // Deliberately out of order, 3 before 1, so that a sort of the stored key would be visible
  // afterwards.
  Value inner = arrayOf({{intValue(3), intValue(1)}, {intValue(1), intValue(2)}});
  v.element(inner).assign(intValue(5));  // an array key
  // An array inside an Item's value field, also out of order, to show that sorting reaches through
  // Items and not only through nested arrays.
  Value holder =
      itemValue("i", 0, arrayOf({{intValue(2), intValue(1)}, {intValue(1), intValue(1)}}), Value(),
                Value(), 0);
  v.element(intValue(9)).assign(holder);

  const std::string first = PackText::pack(v);

  // The outer keys now stand as the Array key (sorting as 0), then 4, then 9. The cursor equals
  // the count because the writer walked to the end and did not rewind.
  ValueArray& outer = *v.array();
  EXPECT_EQ(outer.cursor, outer.count);
  EXPECT_EQ(outer.count, 3);
  // Looking up a plain Int key is harmless to the check below: it compares unequal to the Array
  // key at once, without sorting it.
  ValueArray& valueArray = *v.element(intValue(4)).array();
  ASSERT_EQ(valueArray.count, 2);
  EXPECT_EQ(valueArray.pairs[0].key->number, 1);
  EXPECT_EQ(valueArray.pairs[1].key->number, 3);
  EXPECT_EQ(valueArray.cursor, 2);
  // The Array key is searched for by its type. Looking it up with element(inner) would compare it
  // with the stored key, and that comparison sorts the stored key, destroying the order this test
  // wants to see.
  const Value* storedKey = nullptr;
  for (std::int32_t i = 0; i < outer.count; ++i) {
    if (outer.pairs[i].key->type == ValueType::Array) storedKey = outer.pairs[i].key;
  }
  ASSERT_NE(storedKey, nullptr);
  EXPECT_EQ(storedKey->array()->pairs[0].key->number, 3);
  ValueArray& inItem = *v.element(intValue(9)).item()->value.array();
  EXPECT_EQ(inItem.pairs[0].key->number, 1);

  // A second write starts from arrays already sorted and cursors at their ends, and must still
  // give the same text, so the writer has to rewind each walk itself.
  EXPECT_EQ(PackText::pack(v), first);
}

// Keys 2 and 0 have Nul values, so they are missing from the text but stay in the array: count
// remains 3 with one live entry. Code that holds an entry's node can therefore still fill it after
// a write.
TEST(PackTest, AddsAndRemovesNoEntry) {
  Value v = arrayOf({{intValue(2), Value()}, {intValue(1), strValue("a")}, {intValue(0), Value()}});
  EXPECT_EQ(PackText::encode(v), "10Ary1Int11Stra");
  EXPECT_EQ(v.array()->count, 3);
  EXPECT_EQ(v.array()->liveCount(), 1);
}

}  // namespace
