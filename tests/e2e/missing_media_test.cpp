// Opens of a file that is not there, over and over, as a Quilm window that
// retries a deleted file (or a hostile one) sends them: every one is
// MediaCantOpenFile, the player's thread count and private bytes stay where
// they were, and a file that is there still opens and plays to its end.
// Run once per engine (the fallback run has DirectShow taken away).
#include <gtest/gtest.h>
#include <windows.h>

#include "MediaEngineRun.h"
#include "PackedCommand.h"
#include "PlayerProcess.h"
#include "ProcessFigures.h"
#include "TestPeer.h"
#include "WavFile.h"

namespace {

constexpr int kOpens = 1000;
// Heap pages that come and go: far below what a thread costs (its stack
// alone commits tens of kilobytes).
constexpr size_t kPrivateSlack = 256 * 1024;

class MissingMedia : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = player_.startAlone();
    ASSERT_NE(window_, nullptr);
    send("setuniquename", "missing_media_peer");
    send("seteventnotify", "true");
  }
  void TearDown() override {
    DWORD code = kNotYetEnded;
    EXPECT_TRUE(player_.exit(code));
    EXPECT_EQ(code, 0u);
    removeTestMediaFolder();
  }
  void send(const std::string& word, const std::string& argument) {
    LRESULT result = 0;
    ASSERT_TRUE(peer_.sendText(window_, 3, packedCommand(word, argument), &result));
    ASSERT_EQ(result, 1);
  }
  // Waits until count events came; true when every one was `name`.
  bool allOf(size_t count, const char* name, DWORD timeoutMs = 30000) {
    pumpUntil([&] { return peer_.messages().size() >= count; }, timeoutMs);
    const std::vector<std::string> got = peer_.messages();
    peer_.clear();
    if (got.size() != count) return false;
    for (const std::string& text : got)
      if (text != packedEvent(name)) return false;
    return true;
  }

  PlayerProcess player_;
  HWND window_ = nullptr;
  TestPeer peer_{"missing_media_peer"};
};

TEST_F(MissingMedia, ThousandOpensGrowNothingAndAFileStillPlays) {
  SCOPED_TRACE(engineRunName());
  const std::string missing = ansiPath(testMediaPath(L"deleted.wav"));
  const std::string folder = ansiPath(testMediaPath(L""));
  // Warmed up: whatever the first open of each kind makes for good is made.
  send("open", missing);
  send("open", folder);
  ASSERT_TRUE(allOf(2, "MediaCantOpenFile"));
  const int threadsBefore = threadCount(player_.id());
  const size_t privateBefore = privateBytes(player_.process());
  ASSERT_GT(threadsBefore, 0);
  ASSERT_GT(privateBefore, 0u);

  for (int open = 0; open < kOpens; ++open) send("open", open % 2 == 0 ? missing : folder);
  ASSERT_TRUE(allOf(kOpens, "MediaCantOpenFile"));

  EXPECT_EQ(threadCount(player_.id()), threadsBefore);
  const size_t privateAfter = privateBytes(player_.process());
  EXPECT_LE(privateAfter, privateBefore + kPrivateSlack)
      << "private bytes " << privateBefore << " -> " << privateAfter;
  std::printf(
      "[ figures  ] %s: %d opens of a missing file or folder: threads %d -> %d, "
      "private bytes %zu -> %zu\n",
      engineRunName(), kOpens, threadsBefore, threadCount(player_.id()), privateBefore,
      privateAfter);

  const std::wstring tone = testMediaPath(L"still_plays.wav");
  ASSERT_TRUE(writeWav(tone, 0.5));
  send("open", ansiPath(tone));
  ASSERT_TRUE(allOf(1, "MediaSucceedOpen"));
  send("play", "");
  ASSERT_TRUE(allOf(1, "MediaSucceedPlay"));
  pumpUntil([&] { return peer_.messages().size() >= 2; }, 15000);
  EXPECT_EQ(peer_.messages(), (std::vector<std::string>{packedEvent("MediaComplete"),
                                                        packedEvent("MediaSucceedStop")}));
}

}  // namespace
