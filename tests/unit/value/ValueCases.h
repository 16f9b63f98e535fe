// The value builders shared by the value and pack tests, so that tables read
// like the worked examples: arrayOf({{intValue(0), strValue("play")}}),
// itemValue("ball", 3, ...). Each makes one Value in one call; Error, Ref and
// out-of-range tags, which no library operation produces, are set directly,
// as only a copy can make them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "value/Item.h"
#include "value/Value.h"
#include "value/ValueArray.h"

// Texts with NUL bytes in them: std::string from a literal with its length.
template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

inline Value intValue(std::int32_t n) { return Value(n); }

inline Value strValue(std::string_view s) { return Value(s); }

inline Value pointValue(std::int32_t x, std::int32_t y) {
  Value v;
  v.setPoint({x, y});
  return v;
}

// The rectangle exactly as given: the in-place path of setRect does not normalise.
inline Value rectValue(std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom) {
  Value v;
  v.setRect({0, 0, 0, 0});
  v.setRect({left, top, right, bottom});
  return v;
}

// adjust is stored as given, also when it is neither 0 nor 1.
inline Value timerValue(std::int32_t first, std::int32_t second, std::int32_t adjust) {
  Value v;
  v.setTimer(first, second);
  v.timer()->adjust = adjust;
  return v;
}

inline Value labelValue(std::int32_t n) {
  Value v;
  v.setLabel(n);
  return v;
}

inline Value rawTag(std::uint32_t tag) {
  Value v;
  v.type = static_cast<ValueType>(tag);
  return v;
}

inline Value errorValue() { return rawTag(0); }

inline Value refTo(Value& target) {
  Value v;
  v.type = ValueType::Ref;
  v.payload = &target;
  return v;
}

inline Value itemValue(const Item& item) {
  Value v;
  v.setItem(item);
  return v;
}

inline Value itemValue(std::string_view name, std::int32_t label, const Value& value,
                       const Value& option, const Value& array, std::uint32_t flags) {
  Item item;
  item.name = name;
  item.label = label;
  item.value = value;
  item.option = option;
  item.array = array;
  item.flags = flags;
  return itemValue(item);
}

// An Array value, also when the list is empty, filled in the order given,
// each value with assign; a Nul value leaves a dead entry.
inline Value arrayOf(std::initializer_list<std::pair<Value, Value>> entries) {
  Value v;
  v.type = ValueType::Array;
  v.payload = new ValueArray();
  for (const auto& entry : entries) v.element(entry.first).assign(entry.second);
  return v;
}

// The keys of an array in stored order, as texts.
inline std::string storedKeys(const ValueArray& a) {
  std::string out;
  for (std::int32_t i = 0; i < a.count; ++i) {
    if (i > 0) out += ",";
    out += a.pairs[i].key->toText();
  }
  return out;
}
