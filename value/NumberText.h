// The number readers of the value library: parseNumber reads one integer
// from a whole text, takeNumber and takeNumberAt take the next decimal
// number out of a text. The conversions and the pack reader read numbers
// through them. All three wrap at 32 bits and never fail: text without a
// number gives 0. Texts are read as C strings (up to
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

// The run of decimal digits at pos (none when there is no digit there) as
// a number wrapping at 32 bits; pos moves past it.
inline std::uint32_t readDigits(std::string_view text, std::size_t& pos) noexcept {
  std::uint32_t result = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
    result = result * 10u + static_cast<std::uint32_t>(text[pos] - '0');
  return result;
}

// takeNumberAt when pos is at no digit: the search for the first one.
std::int32_t takeNumberSearching(std::string_view text, std::size_t& pos);

// takeNumber on the text variable that text.substr(pos) stands for, without
// copying it: pos moves past the first run of digits, or to the end of text
// when there is none. Inline for the case of every well-formed length
// field, digits right at pos (no byte before them, so no sign).
inline std::int32_t takeNumberAt(std::string_view text, std::size_t& pos) {
  if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
    return static_cast<std::int32_t>(readDigits(text, pos));
  return takeNumberSearching(text, pos);
}
