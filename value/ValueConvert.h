// The number readers shared by the conversions, the pack reader and the
// dispatcher. Both wrap at 32 bits and never fail: text without a number
// gives 0. Texts are read as C strings (up to the first NUL).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "value/ValueData.h"

// The integer of a whole text: "0x" + hexadecimal digits (lower-case x only;
// any non-hex byte makes it 0), else the C library's decimal reading
// (white space, one sign, digits), wrapping instead of overflowing.
std::int32_t parseNumber(std::string_view text);

// Removes everything up to the end of the first run of decimal digits from
// text and returns that run's value, negative when '-' stands right before
// it. Without a digit the text becomes empty and the result is 0.
std::int32_t takeNumber(std::string& text);

// Swaps left/right and then top/bottom when they are in the wrong order.
void normalizeRect(RectData& r) noexcept;
