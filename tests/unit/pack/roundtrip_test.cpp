// Reading back what the writer wrote: for generated Values of every type,
// nested, unpack(pack(v)) has exactly the shape that the listed differences
// predict (Error and Ref to Nul, live entries only in written order, arrays
// without live entries to Nul, keys that become equal falling together,
// rects normalised) and no other difference.
#include <string>

#include <gtest/gtest.h>

#include "ValueCases.h"
#include "ReadBack.h"
#include "ValueGen.h"
#include "ValueShape.h"
#include "pack/PackText.h"

namespace {

TEST(RoundTripTest, OnlyTheListedDifferences) {
  ValueGen gen(7);
  int arrays = 0, hollow = 0;
  for (int i = 0; i < 5000; ++i) {
    Value v = gen.value(4);
    const std::string text = PackText::pack(v);
    const Value back = PackText::unpack(Value(std::string_view(text)));
    const Value expected = readBack(v);
    ASSERT_EQ(shapeOf(back), shapeOf(expected)) << "case " << i << ": " << shapeOf(v);
    if (v.type == ValueType::Array) {
      ++arrays;
      hollow += back.type == ValueType::Nul;
    }
  }
  // The generator reaches the interesting cases.
  EXPECT_GT(arrays, 500);
  EXPECT_GT(hollow, 20);
}

struct BackCase {
  const char* name;
  Value (*make)();
  std::string shape;
};

Value refTarget(3);

// clang-format off
const BackCase backCases[] = {
    {"array without live entries as a value", [] { return arrayOf({{intValue(0), arrayOf({{intValue(1), Value()}})}, {intValue(1), intValue(2)}}); }, "Ary[Int(0)=>Nul;Int(1)=>Int(2);]"},
    {"dead entries dropped, written order kept", [] { return arrayOf({{intValue(3), strValue("c")}, {intValue(2), Value()}, {intValue(1), strValue("a")}}); }, "Ary[Int(1)=>Str(\"a\");Int(3)=>Str(\"c\");]"},
    {"rect normalised", [] { return rectValue(10, 20, 0, 5); }, "Rct(0,5,10,20)"},
    {"item fields", [] { return itemValue("n", -4, errorValue(), rectValue(1, 1, 0, 0), Value(), 7u); }, "Itm{\"n\",-4,Nul,Rct(0,0,1,1),Nul,7}"},
};
// clang-format on

TEST(RoundTripTest, Examples) {
  for (const BackCase& c : backCases) {
    Value v = c.make();
    const Value back = PackText::unpack(Value(std::string_view(PackText::pack(v))));
    EXPECT_EQ(shapeOf(back), c.shape) << c.name;
  }
}

// Both keys come back Nul and fall together; the entry holds the value
// written last, and which that is the sort leaves open (both sort keys are 0).
TEST(RoundTripTest, ErrorAndRefKeysFallTogether) {
  Value v = arrayOf({{errorValue(), intValue(1)}, {refTo(refTarget), intValue(2)}});
  const std::string text = PackText::pack(v);
  ASSERT_TRUE(text == "QlmPack:18Ary0Unk1Int10Unk1Int2" ||
              text == "QlmPack:18Ary0Unk1Int20Unk1Int1")
      << text;
  const Value back = PackText::unpack(Value(std::string_view(text)));
  EXPECT_EQ(shapeOf(back), std::string("Ary[Nul=>Int(") + text.back() + ");]");
}

}  // namespace
