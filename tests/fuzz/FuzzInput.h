// How both fuzz targets take an input: its bytes as they are and behind the
// prefix, each checked from the same array id a few below the 32-bit limit.
// The fixed start makes a finding replay alone (ids show in item names read
// from arrays); starting near the limit makes every input that reads a few
// arrays cross it.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "pack/PackText.h"
#include "value/ValueArray.h"

inline constexpr std::int32_t fuzzFirstArrayId = INT32_MAX - 2;

inline void checkInput(const std::uint8_t* data, std::size_t size,
                       void (*check)(const std::string& text)) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  nextArrayId = fuzzFirstArrayId;
  check(text);
  nextArrayId = fuzzFirstArrayId;
  check(std::string(PackText::prefix) + text);
}
