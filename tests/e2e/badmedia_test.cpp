// Bad media on the real player: files that are empty, cut short, random
// bytes under a media name, a WAV with a nonsense header, and a file deleted
// after "open". Each must end in "MediaCantOpenFile" or in a normal play
// that ends in "MediaComplete": never a hang, a crash or some other story.
#include <gtest/gtest.h>
#include <windows.h>

#include <random>

#include "PackedCommand.h"
#include "PlayerProcess.h"
#include "RunningPlayer.h"
#include "TestPeer.h"
#include "WavFile.h"

namespace {

const std::vector<std::string> kCantOpen = {"MediaCantOpenFile"};
const std::vector<std::string> kPlayed = {"MediaSucceedOpen", "MediaSucceedPlay", "MediaComplete",
                                          "MediaSucceedStop"};

std::string randomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::string fileBytes(const std::wstring& path) {
  std::string bytes;
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

// A good 0.5 s WAV, then whatever the case does to its bytes.
std::string goodWav() {
  const std::wstring path = testMediaPath(L"good.wav");
  writeWav(path, 0.5);
  return fileBytes(path);
}

class BadMedia : public RunningPlayer {
 protected:
  static void TearDownTestSuite() {
    RunningPlayer::TearDownTestSuite();
    removeTestMediaFolder();
  }
  void SetUp() override {
    send("setuniquename", "badmedia_rx");
    send("seteventnotify", "true");
  }
  void send(const std::string& word, const std::string& argument) {
    LRESULT result = 0;
    ASSERT_TRUE(rx.sendText(player->window(), 3, packedCommand(word, argument), &result));
    ASSERT_EQ(result, 1);
  }
  // The media event names received so far.
  std::vector<std::string> events() const {
    static const char* const kNames[] = {
        "MediaCantPlay",     "MediaCantStop",    "MediaCantPause",   "MediaCantOpenFile",
        "MediaComplete",     "MediaAbort",       "MediaSucceedOpen", "MediaSucceedPlay",
        "MediaSucceedPause", "MediaSucceedStop", "MediaUnknownEvent"};
    std::vector<std::string> names;
    for (const std::string& text : rx.messages()) {
      std::string name = "(not a media event) " + text;
      for (const char* known : kNames)
        if (text == packedEvent(known)) name = known;
      names.push_back(name);
    }
    return names;
  }
  bool lastIs(std::initializer_list<const char*> names) const {
    const auto got = events();
    if (got.empty()) return false;
    for (const char* name : names)
      if (got.back().rfind(name, 0) == 0) return true;
    return false;
  }
  // Opens path, plays it when it opened, and gives the events of the whole
  // story; runs between the steps (deleting the file) when given.
  std::vector<std::string> openAndPlay(const std::string& path,
                                       void (*betweenOpenAndPlay)(const std::string&)) {
    rx.clear();
    send("open", path);
    EXPECT_TRUE(pumpUntil(
        [&] {
          return lastIs({"MediaSucceedOpen", "MediaCant"});
        },
        20000))
        << path;
    if (events() == std::vector<std::string>{"MediaSucceedOpen"}) {
      if (betweenOpenAndPlay) betweenOpenAndPlay(path);
      send("play", "");
      EXPECT_TRUE(pumpUntil(
          [&] {
            return lastIs({"MediaComplete", "MediaCant", "MediaAbort"});
          },
          30000));
      // The stop that follows the end of the media.
      if (lastIs({"MediaComplete"}))
        pumpUntil([&] { return lastIs({"MediaSucceedStop", "MediaCant"}); }, 10000);
    }
    send("close", "");
    return events();
  }
  TestPeer rx{"badmedia_rx"};
};

}  // namespace

TEST_F(BadMedia, EndsInCantOpenOrInACompletePlay) {
  const std::string wav = goodWav();
  std::string wrongFormat = wav;
  wrongFormat.replace(20, 2, "\x34\x12");            // format tag 0x1234: no such coding
  wrongFormat.replace(22, 2, std::string(2, '\0'));  // no channels
  std::string noRate = wav;
  noRate.replace(24, 8, std::string(8, '\0'));  // sample rate and bytes per second 0
  std::string hugeData = wav;
  hugeData.replace(40, 4, "\xFF\xFF\xFF\x7F");  // a data chunk far longer than the file
  struct Case {
    const wchar_t* file;
    std::string bytes;
  };
  const Case cases[] = {
      {L"empty.wav", ""},
      {L"header-only.wav", wav.substr(0, 44)},
      {L"cut-in-header.wav", wav.substr(0, 30)},
      {L"cut-in-data.wav", wav.substr(0, 44 + 1001)},
      {L"random.wav", randomBytes(16384, 1)},
      {L"random.mp3", randomBytes(16384, 2)},
      {L"riff-random.wav", wav.substr(0, 12) + randomBytes(4096, 3)},
      {L"wrong-format.wav", wrongFormat},
      {L"no-rate.wav", noRate},
      {L"huge-data.wav", hugeData},
  };
  for (const Case& c : cases) {
    const std::wstring path = testMediaPath(c.file);
    ASSERT_TRUE(writeFileBytes(path, c.bytes));
    const std::string name = ansiPath(path);
    SCOPED_TRACE(name);
    const auto story = openAndPlay(name, nullptr);
    EXPECT_TRUE(story == kCantOpen || story == kPlayed) << ::testing::PrintToString(story);
    std::printf("%ls: %s\n", c.file,
                story == kCantOpen ? "cannot open"
                : story == kPlayed ? "played"
                                   : "other");
    std::string answer;
    ASSERT_TRUE(rx.queryName(player->window(), 2, answer));
  }
}

TEST_F(BadMedia, FileDeletedAfterOpenStillEnds) {
  const std::wstring path = testMediaPath(L"deleted.wav");
  ASSERT_TRUE(writeWav(path, 0.5));
  static bool deleted;
  deleted = false;
  const auto story = openAndPlay(
      ansiPath(path), [](const std::string& file) { deleted = DeleteFileA(file.c_str()) != 0; });
  std::printf("deleted while open: %s\n", deleted ? "yes" : "no, the player holds it");
  EXPECT_EQ(story, kPlayed);
  std::string answer;
  EXPECT_TRUE(rx.queryName(player->window(), 2, answer));
}
