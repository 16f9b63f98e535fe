// The three multibyte-aware text operations of the system, in the ANSI code
// page: on Windows the process's ANSI code page (through the C runtime, no
// windows.h), in the native build code page 932. Texts are C strings: each
// operation stops at the first NUL, and cString gives the part they see.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text as a C string sees it: up to the first NUL.
constexpr std::string_view cString(std::string_view text) noexcept {
  return text.substr(0, text.find('\0'));
}

// True when c starts a double-byte character in the active code page.
bool mbIsLeadByte(unsigned char c) noexcept;

// True when the bytes up to the first NUL are identical (case-sensitive).
bool mbEquals(const char* a, const char* b) noexcept;
bool mbEquals(const std::string& a, const std::string& b) noexcept;

// Lower-cases the single-byte letters A to Z; double-byte characters,
// trail bytes included, stay untouched.
void mbLower(std::string& text) noexcept;

// Index of the first single-byte character of text that is one of the bytes
// of set, never a trail byte; npos when there is none before the first NUL.
std::size_t mbFindOneOf(std::string_view text, std::string_view set) noexcept;

// mbFindOneOf(text, "0123456789") without the search through a set: the
// number readers look for a digit at every length field of a packed text.
std::size_t mbFindDigit(std::string_view text) noexcept;
