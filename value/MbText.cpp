// mbIsLeadByte for the ANSI multibyte code page, and mbEquals, mbLower,
// mbFindOneOf and mbFindDigit built on it. On Windows the C runtime is
// switched once to the process's ANSI code page (_setmbcp) and asked with
// _ismbblead, which keeps windows.h out of value/; the native build assumes
// code page 932.
#include "value/MbText.h"

#include <cstring>

#if defined(_WIN32)
#include <mbctype.h>
#endif

namespace {

#if defined(_WIN32)
bool useAnsiCodePage() noexcept {
  _setmbcp(_MB_CP_ANSI);
  return true;
}
#endif

bool isAsciiUpper(unsigned char c) noexcept { return c >= 'A' && c <= 'Z'; }

bool isAsciiDigit(unsigned char c) noexcept { return c >= '0' && c <= '9'; }

// No ANSI code page starts a double-byte character below 0x80, so ASCII
// bytes need no lookup.
constexpr unsigned char firstNonAscii = 0x80;

}  // namespace

bool mbIsLeadByte(unsigned char c) noexcept {
#if defined(_WIN32)
  static const bool ready = useAnsiCodePage();
  (void)ready;
  return _ismbblead(c) != 0;
#else
  // Shift_JIS (code page 932): 0x81-0x9F and 0xE0-0xFC start two-byte characters.
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
#endif
}

bool mbEquals(const char* a, const char* b) noexcept {
  // Equality of whole characters is equality of bytes: only "equal or not"
  // is ever asked, never an order.
  return std::strcmp(a, b) == 0;
}

bool mbEquals(const std::string& a, const std::string& b) noexcept {
  return mbEquals(a.c_str(), b.c_str());
}

void mbLower(std::string& text) noexcept {
  for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (mbIsLeadByte(c)) {
      if (i + 1 >= text.size() || text[i + 1] == '\0') break;
      ++i;  // the trail byte may look like a letter; leave it
    } else if (isAsciiUpper(c)) {
      text[i] = static_cast<char>(c - 'A' + 'a');
    }
  }
}

std::size_t mbFindOneOf(std::string_view text, std::string_view set) noexcept {
  for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (mbIsLeadByte(c) && i + 1 < text.size() && text[i + 1] != '\0') {
      ++i;  // a double-byte character never matches a single-byte set member
      continue;
    }
    if (set.find(static_cast<char>(c)) != std::string_view::npos) return i;
  }
  return std::string_view::npos;
}

std::size_t mbFindDigit(std::string_view text) noexcept {
  for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (isAsciiDigit(c)) return i;
    // A digit is no lead byte, so testing it first changes nothing.
    if (c >= firstNonAscii && mbIsLeadByte(c) && i + 1 < text.size() && text[i + 1] != '\0') ++i;
  }
  return std::string_view::npos;
}
