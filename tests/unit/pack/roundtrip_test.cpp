// Reading back what the writer wrote: for generated Values of every type,
// nested, unpack(pack(v)) has exactly the shape that the listed differences
// predict (Error and Ref to Nul, live entries only in written order, arrays
// without live entries to Nul, keys that become equal falling together,
// rects normalised) and no other difference.
#include <string>

#include <gtest/gtest.h>

#include "PackCases.h"
#include "ValueGen.h"
#include "ValueShape.h"
#include "pack/PackText.h"
#include "value/ValueArray.h"

namespace {

// What the reader should give back for v, which has just been packed (so
// its arrays are in written order). Keys are written from copies, which the
// writer sorts; sortFirst does the same for a copy here.
Value readBack(Value& v, bool sortFirst)
{
    Value out;
    switch (v.type) {
    case ValueType::Int:
    case ValueType::Str:
    case ValueType::Timer:
    case ValueType::Point:
    case ValueType::Label:
        out.assign(v);
        break;
    case ValueType::Rect:
        out.setRect(*v.rect());  // from Nul: normalised
        break;
    case ValueType::Array: {
        ValueArray& array = *v.array();
        if (sortFirst)
            array.sortAndRewind();
        for (std::int32_t i = 0; i < array.count; ++i) {
            if (array.pairs[i].value->type == ValueType::Nul)
                continue;
            Value keyCopy(*array.pairs[i].key);
            Value key = readBack(keyCopy, true);
            Value value = readBack(*array.pairs[i].value, sortFirst);
            out.element(key) = std::move(value);
        }
        break;
    }
    case ValueType::Item: {
        Item& source = *v.item();
        Item back;
        back.name = source.name;
        back.label = source.label;
        back.value = readBack(source.value, sortFirst);
        back.option = readBack(source.option, sortFirst);
        back.array = readBack(source.array, sortFirst);
        back.flags = source.flags;
        out.setItem(back);
        break;
    }
    default:  // Nul, Error, Ref and out-of-range tags
        break;
    }
    return out;
}

TEST(RoundTripTest, OnlyTheListedDifferences)
{
    ValueGen gen(7);
    int arrays = 0, hollow = 0;
    for (int i = 0; i < 5000; ++i) {
        Value v = gen.value(4);
        const std::string text = PackText::pack(v);
        const Value back = PackText::unpack(Value(std::string_view(text)));
        const Value expected = readBack(v, false);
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

const BackCase backCases[] = {
    {"Error and Ref keys fall together",
        [] {
            Value ref;
            ref.type = ValueType::Ref;
            ref.payload = &refTarget;
            return ary({{tagged(ValueType::Error), Value(1)}, {ref, Value(2)}});
        },
        "Ary[Nul=>Int(2);]"},
    {"array without live entries as a value",
        [] { return ary({{Value(0), ary({{Value(1), Value()}})}, {Value(1), Value(2)}}); },
        "Ary[Int(0)=>Nul;Int(1)=>Int(2);]"},
    {"dead entries dropped, written order kept",
        [] { return ary({{Value(3), str("c")}, {Value(2), Value()}, {Value(1), str("a")}}); },
        "Ary[Int(1)=>Str(\"a\");Int(3)=>Str(\"c\");]"},
    {"rect normalised", [] { return rect(10, 20, 0, 5); }, "Rct(0,5,10,20)"},
    {"item fields", [] { return item("n", -4, tagged(ValueType::Error), rect(1, 1, 0, 0), Value(), 7u); },
        "Itm{\"n\",-4,Nul,Rct(0,0,1,1),Nul,7}"},
};

TEST(RoundTripTest, Examples)
{
    for (const BackCase& c : backCases) {
        Value v = c.make();
        const Value back = PackText::unpack(Value(std::string_view(PackText::pack(v))));
        EXPECT_EQ(shapeOf(back), c.shape) << c.name;
    }
}

}  // namespace
