// The release zip, unpacked by release_packages into build/win32/release-test:
// the player runs from it and quilmctl from it drives that player; both
// carry their version information, and the README is one for Notepad.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PlayerProcess.h"
#include "TestPeer.h"
#include "VersionExpectations.h"

namespace {

// Where release_packages unpacks the zip, from the folder of the test exes.
constexpr char kUnpacked[] = "..\\release-test\\";

ProgramResult unpackedQuilmctl(const std::string& args) {
  ProgramResult result;
  EXPECT_TRUE(runProgram(std::string(kUnpacked) + "quilmctl.exe", args, result)) << args;
  return result;
}

}  // namespace

TEST(ReleaseZip, BothExesRunFromIt) {
  PlayerProcess player;
  ASSERT_TRUE(pumpUntil([] { return findPlayerWindow() == nullptr; }, 30000));
  ASSERT_TRUE(player.start(std::string(kUnpacked) + "QuilmPlayer.exe"));
  ASSERT_NE(player.waitForWindow(), nullptr);

  ProgramResult peers = unpackedQuilmctl("peers");
  EXPECT_EQ(peers.exitCode, 0u) << peers.err;
  EXPECT_NE(peers.out.find("  Quilm Player  kesto_quilm_player\n"), std::string::npos) << peers.out;
  ProgramResult execute = unpackedQuilmctl("execute C:\\quilm-missing.txt");
  EXPECT_EQ(execute.exitCode, 1u);
  EXPECT_EQ(execute.out, "ExecueErrorFileNotFound\n");  // LF alone, for scripts

  DWORD code = kNotYetEnded;
  EXPECT_TRUE(player.exit(code));
  EXPECT_EQ(code, 0u);
}

TEST(ReleaseZip, ExesCarryTheirVersion) {
  for (const ExeVersion& exe : kExeVersions) {
    SCOPED_TRACE(exe.file);
    expectVersionInfo(readVersionInfo(exeFolder() + kUnpacked + exe.file), exe);
  }
}

TEST(ReleaseZip, ReadmeIsForWindowsUsers) {
  std::ifstream in(exeFolder() + kUnpacked + "README.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  EXPECT_EQ(readme.rfind("Quilm Player " QUILM_VERSION_TEXT "\r\n", 0), 0u) << readme.substr(0, 40);
  // Every line ends in CR LF, for Notepad.
  size_t lines = 0;
  for (size_t at = readme.find('\n'); at != std::string::npos; at = readme.find('\n', at + 1)) {
    EXPECT_EQ(readme[at - 1], '\r') << "line " << lines + 1;
    ++lines;
  }
  EXPECT_GT(lines, 0u);
  // What a Windows user asks first, each answered in a section of its own.
  for (const char* answer :
       {"Windows XP SP3, Vista, 7, 8, 8.1, 10 and 11", "SmartScreen", "Windows 11 puts",
        "The icon's menu\r\n", "  Close   releases the media file", "  Exit    ends the program",
        "Stopping it\r\n", "shell:startup", "Removing it\r\n", "What --json prints\r\n",
        "quilmctl listen", "At log-on, elevated, and after a change of scale\r\n"}) {
    EXPECT_NE(readme.find(answer), std::string::npos) << answer;
  }
}
