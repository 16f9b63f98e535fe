// The multibyte text helpers: equality up to NUL, lower-casing of A to Z
// only, and the search that never matches a trail byte. Double-byte cases
// are in code page 932: always so natively, and under Wine when the ANSI
// code page is 932 (the test registered with LC_ALL=ja_JP.UTF-8).
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "value/MbText.h"
#include "value/NumberText.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

bool ansiIs932() {
#if defined(_WIN32)
  return GetACP() == 932;
#else
  return true;
#endif
}

#define REQUIRE_CP932()                                                            \
  do {                                                                             \
    if (!ansiIs932()) GTEST_SKIP() << "the ANSI code page is not 932 in this run"; \
  } while (0)

TEST(MbText, FollowsTheAnsiCodePage) {
#if defined(_WIN32)
  if (const char* expected = std::getenv("QUILM_EXPECT_ACP")) {
    ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
  }
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(mbIsLeadByte(static_cast<unsigned char>(c)),
              IsDBCSLeadByte(static_cast<BYTE>(c)) != FALSE);
  }
#else
  GTEST_SKIP() << "natively the code page is 932 by construction";
#endif
}

TEST(MbText, LeadBytesOf932) {
  REQUIRE_CP932();
  struct Case {
    unsigned char byte;
    bool lead;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0x00, false},
      {0x41, false},
      {0x5C, false},
      {0x7F, false},
      {0x80, false},
      {0x81, true},
      {0x83, true},
      {0x9F, true},
      {0xA0, false},
      {0xA1, false},
      {0xDF, false},
      {0xE0, true},
      {0xFC, true},
      {0xFD, false},
      {0xFF, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(mbIsLeadByte(c.byte), c.lead);
  }
}

TEST(MbText, EqualsUpToTheFirstNul) {
  struct Case {
    std::string a;
    std::string b;
    bool equal;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"abc", "abc", true},
      {"abc", "ABC", false},
      {"", "", true},
      {"a", "", false},
      {"ab", std::string("ab\0c", 4), true},
      {std::string("\0x", 2), "", true},
      {"\x83\x41", "\x83\x41", true},
      {"\x83\x41", "\x83\x61", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(mbEquals(c.a, c.b), c.equal);
    EXPECT_EQ(mbEquals(c.a.c_str(), c.b.c_str()), c.equal);
  }
}

TEST(MbText, LowerCasesSingleByteLettersOnly) {
  struct Case {
    const char* name;
    std::string in;
    std::string expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"ASCII", "SetUniqueName", "setuniquename"},
      {"digits and signs", "A1-Z@[`", "a1-z@[`"},
      {"not Latin-1", "\xC0\xC9", "\xC0\xC9"},
      {"stops at NUL", std::string("A\0B", 3), std::string("a\0B", 3)},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.in;
    mbLower(text);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(MbText, LowerCaseLeavesDoubleByteCharacters) {
  REQUIRE_CP932();
  struct Case {
    const char* name;
    std::string in;
    std::string expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      // Katakana "A" (0x83 0x41): its trail byte looks like 'A'.
      {"katakana A", "\x83\x41", "\x83\x41"},
      {"between letters", "X\x83\x41Y", "x\x83\x41y"},
      {"trail Z", "\x82\x5A" "Q", "\x82\x5A" "q"},
      {"half-width katakana is single-byte", "\xB1" "A", "\xB1" "a"},
      {"lone lead byte at the end", "A\x83", "a\x83"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.in;
    mbLower(text);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(MbText, FindOneOf) {
  struct Case {
    const char* name;
    std::string text;
    std::string set;
    std::size_t expected;
  };
  const std::size_t none = std::string::npos;
  // clang-format off
  const std::vector<Case> cases = {
      {"first of the set", "ab,cd", ",d", 2},
      {"none", "abc", "xyz", none},
      {"empty text", "", "a", none},
      {"empty set", "abc", "", none},
      {"stops at NUL", std::string("ab\0c", 4), "c", none},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mbFindOneOf(c.text, c.set), c.expected);
  }
}

TEST(MbText, FindNeverMatchesATrailByte) {
  REQUIRE_CP932();
  struct Case {
    const char* name;
    std::string text;
    std::string set;
    std::size_t expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      // "表" is 0x95 0x5C: its trail byte is a backslash.
      {"trail backslash", "\x95\x5C\\", "\\", 2},
      {"trail backslash only", "\x95\x5C", "\\", std::string::npos},
      {"trail @", "\x81\x40@", "@", 2},
      {"single-byte katakana then @", "\xB1@", "@", 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mbFindOneOf(c.text, c.set), c.expected);
  }
}

// The digit search gives what the general search for the ten digits gives,
// in whatever code page this run has; the indices are those of 932.
TEST(MbText, FindDigitIsFindOneOfTheDigits) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t in932;
  };
  const std::size_t none = std::string::npos;
  // clang-format off
  const std::vector<Case> cases = {
      {"at the front", "12", 0},
      {"after letters", "abc5", 3},
      {"after a sign", "-5", 1},
      {"none", "abc", none},
      {"empty", "", none},
      {"stops at NUL", std::string("a\0" "5", 3), none},
      {"trail byte skipped", "\x81" "5x7", 3},
      {"lead byte before NUL", std::string("\x81\0" "5", 3), none},
      {"lone lead byte", "\x81", none},
      {"two double-byte characters", "\xE0\x40\x82\xA0" "9", 4},
      {"half-width katakana is single-byte", "\xB1" "5", 1},
      {"0xFF starts nothing", "\xFF" "5", 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mbFindDigit(c.text), mbFindOneOf(c.text, "0123456789"));
    if (ansiIs932()) {
      EXPECT_EQ(mbFindDigit(c.text), c.in932);
    }
  }
}

TEST(MbText, TakeNumberSkipsTrailBytes) {
  REQUIRE_CP932();
  // After a lead byte the next byte is a trail byte whatever it is, so the
  // '5' after 0x81 is not a digit to takeNumber.
  std::string text =
      "\x81"
      "57";
  EXPECT_EQ(takeNumber(text), 7);
  EXPECT_EQ(text, "");
  std::string path = "\x83\x41-12";
  EXPECT_EQ(takeNumber(path), -12);
}

}  // namespace
