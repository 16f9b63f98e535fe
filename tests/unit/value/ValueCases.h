// Small builders for the value tests: one Value of each kind in one call,
// arrays from key/value lists, and the tags no library operation produces
// (Error, Ref and out-of-range tags), set directly, as only a copy can make them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "value/Item.h"
#include "value/Value.h"
#include "value/ValueArray.h"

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

// An Array value filled in the order given; a Nul value leaves a dead entry.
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
