// Keys are written from copies, which the writer sorts once; a copy here is
// sorted once too, so ties come out in the writer's order. Values were
// sorted in place by the writer and are walked as they stand.
#include "ReadBack.h"

#include <utility>

#include "value/Item.h"
#include "value/ValueArray.h"

namespace {

Value readBackFrom(Value& v, bool sortFirst) {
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
      if (sortFirst) array.sortAndRewind();
      for (std::int32_t i = 0; i < array.count; ++i) {
        if (array.pairs[i].value->type == ValueType::Nul) continue;
        Value keyCopy(*array.pairs[i].key);
        Value key = readBackFrom(keyCopy, true);
        Value value = readBackFrom(*array.pairs[i].value, sortFirst);
        out.element(key) = std::move(value);
      }
      break;
    }
    case ValueType::Item: {
      Item& source = *v.item();
      Item back;
      back.name = source.name;
      back.label = source.label;
      back.value = readBackFrom(source.value, sortFirst);
      back.option = readBackFrom(source.option, sortFirst);
      back.array = readBackFrom(source.array, sortFirst);
      back.flags = source.flags;
      out.setItem(back);
      break;
    }
    default:  // Nul, Error, Ref and out-of-range tags
      break;
  }
  return out;
}

}  // namespace

Value readBack(Value& v) { return readBackFrom(v, false); }
