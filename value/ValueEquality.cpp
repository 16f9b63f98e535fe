// Value::equals and Value::looseEquals: equal tags compare by type, and only
// loose equality lets Nul meet Int, Str, Point and Rect. Array comparison
// walks the left array in sorted order and looks each key up in the right
// one with getOrInsert, so it leaves the left array sorted and the right one
// with a dead entry for every key it lacked.
#include <cstdint>

#include "value/Item.h"
#include "value/MbText.h"
#include "value/Value.h"
#include "value/ValueArray.h"

namespace {

enum class Equality { Strict, Loose };

bool arraysEqual(ValueArray& left, ValueArray& right, Equality equality) {
  if (left.liveCount() != right.liveCount()) return false;
  left.sortAndRewind();
  Value key;
  for (;;) {
    const Value& leftValue = left.next(key);
    if (leftValue.type == ValueType::Nul) return true;
    // Nodes never move, so leftValue survives right growing.
    const Value& rightValue = right.getOrInsert(key);
    const bool same = equality == Equality::Strict ? rightValue.equals(leftValue)
                                                   : !rightValue.looseDiffers(leftValue);
    if (!same) return false;
  }
}

// The rows that strict and loose equality share.
bool sameTypeEquals(const Value& a, const Value& b, Equality equality) {
  switch (a.type) {
    case ValueType::Nul:
      return true;
    case ValueType::Int:
    case ValueType::Label:
      return a.number == b.number;
    case ValueType::Str:
      return mbEquals(*a.str(), *b.str());
    case ValueType::Timer:
      return a.timer()->first == b.timer()->first && a.timer()->second == b.timer()->second &&
             a.timer()->adjust == b.timer()->adjust;
    case ValueType::Point:
      return *a.point() == *b.point();
    case ValueType::Rect:
      return *a.rect() == *b.rect();
    case ValueType::Array:
      return arraysEqual(*a.array(), *b.array(), equality);
    case ValueType::Item:
      return a.item()->equals(*b.item());
    default:  // Error and Ref equal nothing, not even themselves
      return false;
  }
}

// Loose equality of Nul with one of the four types it compares with.
bool nulLooseEquals(const Value& other) {
  switch (other.type) {
    case ValueType::Int:
      return other.number == 0;
    case ValueType::Str:
      return mbEquals(other.str()->c_str(), "");
    case ValueType::Point:
      return *other.point() == PointData{0, 0};
    case ValueType::Rect:
      return *other.rect() == RectData{0, 0, 0, 0};
    default:
      return false;
  }
}

}  // namespace

bool Value::equals(const Value& other) const {
  if (type != other.type || !isValidType(type)) return false;
  return sameTypeEquals(*this, other, Equality::Strict);
}

bool Value::looseEquals(const Value& other) const {
  if (type == other.type) return isValidType(type) && sameTypeEquals(*this, other, Equality::Loose);
  if (type == ValueType::Nul) return nulLooseEquals(other);
  if (other.type == ValueType::Nul) return nulLooseEquals(*this);
  return false;
}
