// Both exes of this build carry the version information that Explorer's
// Properties page shows: product Quilm Player, the release's version (the About
// box's), a description and the file's own name.
#include <gtest/gtest.h>

#include "PlayerProcess.h"
#include "TestPeer.h"
#include "VersionInfo.h"
#include "VersionExpectations.h"

TEST(VersionInfo, BothExesCarryIt) {
  for (const ExeVersion& exe : kExeVersions) {
    SCOPED_TRACE(exe.file);
    expectVersionInfo(readVersionInfo(exeFolder() + exe.file), exe);
  }
}

// The About box says the same version as the version information.
TEST(VersionInfo, TheAboutBoxShowsTheSameVersion) {
  const std::string player = exeFolder() + "QuilmPlayer.exe";
  const VersionInfo info = readVersionInfo(player);
  HMODULE module = LoadLibraryExA(player.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  HRSRC about = FindResourceA(module, "ABOUTBOX", MAKEINTRESOURCEA(5));  // RT_DIALOG
  ASSERT_NE(about, nullptr);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, about)));
  const std::string dialog(bytes, SizeofResource(module, about));
  FreeLibrary(module);
  std::string text = "Quilm Player Version " + info.strings.at("ProductVersion");
  std::string utf16;
  for (char c : text) utf16 += std::string{c, '\0'};
  EXPECT_NE(dialog.find(utf16), std::string::npos);
}
