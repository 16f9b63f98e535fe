// The number readers of the value library: parseNumber reads one integer
// from a whole text, takeNumber and takeNumberAt take the next decimal
// number out of a text. The conversions, the pack reader and the command
// dispatcher all read numbers through them. Both wrap at 32 bits and never
// fail: text without a number gives 0. Texts are read as C strings (up to
// the first NUL).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The integer of a whole text: "0x" + hexadecimal digits (lower-case x only;
// any non-hex byte makes it 0), else the C library's decimal reading
// (white space, one sign, digits), wrapping instead of overflowing.
std::int32_t parseNumber(std::string_view text);

// Removes everything up to the end of the first run of decimal digits from
// text and returns that run's value, negative when '-' stands right before
// it. Without a digit the text becomes empty and the result is 0.
std::int32_t takeNumber(std::string& text);

// takeNumber on the text variable that text.substr(pos) stands for, without
// copying it: pos moves past the first run of digits, or to the end of text
// when there is none.
std::int32_t takeNumberAt(std::string_view text, std::size_t& pos);
