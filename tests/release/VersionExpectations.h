// What each exe's version information must say, checked on the built exes
// and on those unpacked from the release zip alike.
#pragma once

#include <gtest/gtest.h>

#include "VersionInfo.h"
#include "resources/Version.h"

struct ExeVersion {
  const char* file;
  const char* description;
  WORD language;  // the language of the exe's other resources
};

// clang-format off
inline constexpr ExeVersion kExeVersions[] = {
    {"QuilmPlayer.exe", "Quilm Player, the tray companion of Quilm", 0x0411},
    {"quilmctl.exe",    "Quilm Player command-line peer",            0x0409},
};
// clang-format on

inline void expectVersionInfo(const VersionInfo& info, const ExeVersion& exe) {
  ASSERT_TRUE(info.found);
  EXPECT_EQ(info.fixed.dwSignature, 0xFEEF04BDu);
  // The release's major number in the high word, its minor in the low.
  constexpr DWORD kVersionMS = QUILM_VERSION_MAJOR << 16 | QUILM_VERSION_MINOR;
  EXPECT_EQ(info.fixed.dwFileVersionMS, kVersionMS);
  EXPECT_EQ(info.fixed.dwFileVersionLS, 0u);
  EXPECT_EQ(info.fixed.dwProductVersionMS, kVersionMS);
  EXPECT_EQ(info.fixed.dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(info.language, exe.language);
  EXPECT_EQ(info.codePage, 1200);
  const std::string file = exe.file;
  const std::map<std::string, std::string> expected = {
      {"CompanyName", "The Quilm Player authors"},
      {"FileDescription", exe.description},
      {"FileVersion", QUILM_VERSION_TEXT},
      {"InternalName", file.substr(0, file.size() - 4)},
      {"LegalCopyright", "Copyright (C) 2026 The Quilm Player authors"},
      {"OriginalFilename", file},
      {"ProductName", "Quilm Player"},
      {"ProductVersion", QUILM_VERSION_TEXT},
  };
  EXPECT_EQ(info.strings, expected);
}
