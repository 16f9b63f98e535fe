// The small fixed payloads of Timer, Point and Rect values. All fields are
// signed 32-bit; a RectData is stored exactly as given unless a Part says
// it is normalised (see normalizeRect in ValueConvert.h).
#pragma once

#include <cstdint>

struct TimerData {
  std::int32_t first;
  std::int32_t second;
  std::int32_t adjust;  // 0 "Normal", anything else "Adjust"; written as 0 or 1
};

struct PointData {
  std::int32_t x;
  std::int32_t y;
};

struct RectData {
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};

constexpr bool operator==(const PointData& a, const PointData& b) noexcept {
  return a.x == b.x && a.y == b.y;
}

constexpr bool operator==(const RectData& a, const RectData& b) noexcept {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
