// Value: the tagged variant of the value library, three 32-bit words on the
// 32-bit target (number, payload, type). Every owned payload has exactly one
// owning Value and copies are deep; Ref alone is shallow and never owns.
// Assignment and the setters copy their argument before releasing the old
// payload, so a source that lives inside the target is safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "value/ValueData.h"
#include "value/ValueType.h"

class ValueArray;
struct Item;

struct Value {
  std::int32_t number = 0;  // Int and Label only
  void* payload = nullptr;  // Str, Timer, Point, Rect, Array, Item (owned); Ref (not owned)
  ValueType type = ValueType::Nul;

  constexpr Value() noexcept = default;
  explicit Value(std::int32_t n) noexcept : number(n), type(ValueType::Int) {}
  explicit Value(std::string_view s);
  Value(const Value& source);
  // Moves steal the payload and leave the source Nul.
  Value(Value&& source) noexcept;
  Value& operator=(const Value& source) { return assign(source); }
  Value& operator=(Value&& source) noexcept;
  ~Value() { clear(); }

  // Releases the payload and makes the Value Nul; out-of-range tags free
  // nothing. number and payload keep stale contents.
  void clear() noexcept {
    // Nul, the state of every new and moved-from Value, needs no call.
    if (type != ValueType::Nul) release();
  }
  // Deep copy of source (Ref: the pointer). The result is as if source had
  // been copied before the call, so source may lie inside this Value.
  Value& assign(const Value& source);

  void setInt(std::int32_t n);
  // In place when already Str (same string object, new bytes).
  std::string& setString(std::string_view s);
  // In place (unchanged) when already Rect; normalised when the type changes.
  RectData& setRect(const RectData& r);
  // In place when already Point.
  PointData& setPoint(const PointData& p);
  // Always a fresh Timer with adjust 0.
  Value& setTimer(std::int32_t first, std::int32_t second);
  // Only for a Timer: adjust becomes 1 for a non-zero flag, else 0.
  void setTimerAdjust(std::int32_t flag);
  Value& setLabel(std::int32_t n);
  // A deep copy of item; item may lie inside this Value's old payload.
  Value& setItem(const Item& item);

  // The value node stored under key in this Value's array, created (Nul)
  // when missing. A Value that is not an Array silently becomes an empty
  // Array first. The node stays valid until the array dies.
  Value& element(const Value& key);
  // number for Int and Label, 0 otherwise: the order of array entries.
  std::int32_t sortKey() const noexcept;

  // The conversions; none of them changes anything.
  std::int32_t toInt() const;
  PointData toPoint() const;
  RectData toRect() const;
  std::string toText() const;

  // The strict and loose equalities. Not free of side effects: when arrays are
  // compared, the left one (reached through this Value) is sorted and the
  // right one (reached through other) may gain dead entries. The arrays are
  // reached through the payload pointers, hence the const signatures.
  bool equals(const Value& other) const;
  bool looseEquals(const Value& other) const;
  bool looseDiffers(const Value& other) const { return !looseEquals(other); }

  // Typed views of payload; the caller has checked type.
  std::string* str() const noexcept { return static_cast<std::string*>(payload); }
  TimerData* timer() const noexcept { return static_cast<TimerData*>(payload); }
  PointData* point() const noexcept { return static_cast<PointData*>(payload); }
  RectData* rect() const noexcept { return static_cast<RectData*>(payload); }
  ValueArray* array() const noexcept { return static_cast<ValueArray*>(payload); }
  Item* item() const noexcept { return static_cast<Item*>(payload); }
  Value* target() const noexcept { return static_cast<Value*>(payload); }

 private:
  // clear for every tag but Nul.
  void release() noexcept;
};

// Three 32-bit words on the 32-bit Windows target, as the peers' library has.
static_assert(sizeof(void*) != 4 || sizeof(Value) == 12, "Value must be three 32-bit words");

// The static Nul that ValueArray::next returns at the end of every walk.
// Nothing writes to it.
extern Value sharedNul;
