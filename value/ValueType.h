// The type tag of a Value: eleven types, numbered 0 to 10 as the packed text
// and every peer expect. The tag is a 32-bit word compared as unsigned, so
// any other bit pattern (11, -1, ...) is an out-of-range tag that the library
// treats as "nothing": cleared to Nul, unequal to everything, shown as "".
#pragma once

#include <cstdint>

enum class ValueType : std::uint32_t {
  Error = 0,  // carried, never produced by the library itself
  Nul = 1,    // the empty state; a Nul array value marks a dead entry
  Int = 2,    // number
  Str = 3,    // payload -> std::string (ANSI multibyte bytes)
  Timer = 4,  // payload -> TimerData
  Point = 5,  // payload -> PointData
  Rect = 6,   // payload -> RectData
  Label = 7,  // number = label number
  Array = 8,  // payload -> ValueArray
  Item = 9,   // payload -> Item
  Ref = 10,   // payload -> another Value, not owned
};

inline constexpr std::uint32_t valueTypeCount = 11;

// True for the tags 0 to 10.
constexpr bool isValidType(ValueType type) noexcept {
  return static_cast<std::uint32_t>(type) < valueTypeCount;
}
