// parseNumber, takeNumber and takeNumberSearching (the part of takeNumberAt
// that is not inline): the value library's number readers. Arithmetic is
// done on unsigned 32-bit words so that it wraps at 32 bits, like every
// integer of the library, without signed overflow.
#include "value/NumberText.h"

#include "value/MbText.h"

namespace {

bool isSpace(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

int hexDigit(char c) noexcept {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The C library's decimal reading: white space, one sign, digits; wraps.
std::int32_t decimalNumber(std::string_view text) noexcept {
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::uint32_t result = 0;
  for (; i < text.size() && isDigit(text[i]); ++i)
    result = result * 10u + static_cast<std::uint32_t>(text[i] - '0');
  if (negative) result = 0u - result;
  return static_cast<std::int32_t>(result);
}

}  // namespace

std::int32_t parseNumber(std::string_view text) {
  // Read as a C string: the decimal reading stops at a NUL by itself, and
  // the hexadecimal one stops there too (a NUL right after "0x" leaves the
  // two bytes "0x", whose decimal reading is 0 as well).
  if (text.size() < 3 || text[0] != '0' || text[1] != 'x') return decimalNumber(text);
  std::uint32_t result = 0;
  for (char c : text.substr(2)) {
    if (c == '\0') break;
    const int digit = hexDigit(c);
    if (digit < 0) return 0;
    result = result * 16u + static_cast<std::uint32_t>(digit);
  }
  return static_cast<std::int32_t>(result);
}

std::int32_t takeNumberSearching(std::string_view text, std::size_t& pos) {
  const std::string_view rest = text.substr(pos);
  const std::size_t at = mbFindDigit(rest);
  if (at == std::string_view::npos) {
    pos = text.size();
    return 0;
  }
  // "-" and digits are all that the decimal reading would see of the run.
  const bool negative = at > 0 && rest[at - 1] == '-';
  pos += at;
  const std::uint32_t digits = readDigits(text, pos);
  return static_cast<std::int32_t>(negative ? 0u - digits : digits);
}

std::int32_t takeNumber(std::string& text) {
  std::size_t pos = 0;
  const std::int32_t number = takeNumberAt(text, pos);
  text.erase(0, pos);
  return number;
}
