// The small fixed payloads of Timer, Point and Rect values. All fields are
// signed 32-bit; a RectData is stored exactly as given, except where a
// setter or a conversion normalises it with normalizeRect.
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

// Swaps left/right and then top/bottom when they are in the wrong order.
constexpr void normalizeRect(RectData& r) noexcept {
  if (r.left > r.right) {
    const std::int32_t t = r.left;
    r.left = r.right;
    r.right = t;
  }
  if (r.top > r.bottom) {
    const std::int32_t t = r.top;
    r.top = r.bottom;
    r.bottom = t;
  }
}
