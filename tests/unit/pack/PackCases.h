// Small builders shared by the pack tests, so that the tables read like the
// worked examples: ary({{Value(0), str("play")}}), item("ball", 3, ...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "value/Item.h"
#include "value/Value.h"

// Texts with NUL bytes in them: std::string from a literal with its length.
template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

inline Value str(std::string_view s) { return Value(s); }

inline Value tagged(ValueType type) {
  Value v;
  v.type = type;
  return v;
}

inline Value point(std::int32_t x, std::int32_t y) {
  Value v;
  v.setPoint({x, y});
  return v;
}

// Stored as given, unnormalised.
inline Value rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  Value v;
  v.setRect({0, 0, 0, 0});
  v.setRect({left, top, right, bottom});
  return v;
}

inline Value timer(std::int32_t first, std::int32_t second, std::int32_t adjust) {
  Value v;
  v.setTimer(first, second);
  v.setTimerAdjust(adjust);
  return v;
}

inline Value label(std::int32_t n) {
  Value v;
  v.setLabel(n);
  return v;
}

// Entries filled in the order given, each with assign.
inline Value ary(const std::vector<std::pair<Value, Value>>& entries) {
  Value v;
  for (const auto& [key, value] : entries) v.element(key).assign(value);
  return v;
}

inline Value item(std::string_view name, std::int32_t itemLabel, const Value& value,
                  const Value& option, const Value& array, std::uint32_t flags) {
  Item record;
  record.name = name;
  record.label = itemLabel;
  record.value = value;
  record.option = option;
  record.array = array;
  record.flags = flags;
  Value v;
  v.setItem(record);
  return v;
}
