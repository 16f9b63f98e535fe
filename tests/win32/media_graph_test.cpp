// MediaController on the real engines in this process, each test run once
// per engine: on the filter graph, and on Media Foundation with a graph
// factory that refuses every graph, as where DirectShow is missing. A WAV
// written here opens, plays to its end, is stopped and rewound, and plays
// again; files neither engine can play fail to open; a path in code page
// 932 with a backslash trail byte opens and plays (LC_ALL=ja_JP.UTF-8).
#include <gtest/gtest.h>

#include <windows.h>

#include <dshow.h>

#include <string>
#include <vector>

#include "WavFile.h"
#include "app/AppSeams.h"
#include "app/MediaController.h"

namespace {

// The status callback is a plain function with no context argument, so the codes land in this
// file-wide list. It has to be emptied before each sequence that is compared as a whole.
std::vector<MediaStatus> reported;
void recordStatus(MediaStatus code) { reported.push_back(code); }

// The graph the controller holds, borrowed without a reference of our own.
IGraphBuilder* heldGraph = nullptr;
HRESULT createWatchedGraph(IGraphBuilder** graph) {
  HRESULT result = DefaultAppSeams().createGraph(graph);
  heldGraph = SUCCEEDED(result) ? *graph : nullptr;
  return result;
}

HRESULT refuseGraph(IGraphBuilder** graph) {
  *graph = nullptr;
  return REGDB_E_CLASSNOTREG;
}

enum class Engine { DirectShow, MediaFoundation };

// Where the graph's position can be read, the position; 0 where the media
// plays on Media Foundation, which reopens the file on its next play.
double currentPosition() {
  IMediaPosition* position = nullptr;
  if (heldGraph == nullptr) return 0.0;
  if (FAILED(heldGraph->QueryInterface(IID_IMediaPosition, reinterpret_cast<void**>(&position)))) {
    return -1.0;
  }
  REFTIME now = -1.0;
  position->get_CurrentPosition(&now);
  position->Release();
  return now;
}

// The main loop's wait, with a deadline: until `count` codes were reported.
bool waitForReports(size_t count, DWORD timeoutMs = 20000) {
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives
  // 32 ms.
  DWORD start = GetTickCount();
  while (reported.size() < count) {
    HANDLE handle = MediaController::eventHandle();
    DWORD elapsed = GetTickCount() - start;
    // Testing elapsed against the limit first also keeps the subtraction in the wait below from
    // wrapping to a huge timeout.
    if (handle == nullptr || elapsed >= timeoutMs) return false;
    DWORD woke = MsgWaitForMultipleObjects(1, &handle, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0) {
      MediaController::pumpEvent();
    } else if (woke == WAIT_OBJECT_0 + 1) {
      // The whole queue is emptied, because MsgWaitForMultipleObjects wakes only for input that is
      // new since the queue was last looked at.
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
  }
  return true;
}

class MediaGraph : public ::testing::TestWithParam<Engine> {
 protected:
  static void SetUpTestSuite() {
    // COM must be initialised on this thread before the first filter graph is created.
    CoInitialize(nullptr);
    ASSERT_TRUE(writeWav(tonePath(), 1.5));
  }
  static void TearDownTestSuite() { removeTestMediaFolder(); }

  static std::wstring tonePath() { return testMediaPath(L"tone.wav"); }

  void SetUp() override {
    MediaController::init();
    MediaController::setStatusCallback(recordStatus);
    const bool graphs = GetParam() == Engine::DirectShow;
    theAppSeams.createGraph = graphs ? createWatchedGraph : refuseGraph;
    if (graphs) theAppSeams.fallbackEngine = nullptr;
    reported.clear();
  }
  void TearDown() override {
    MediaController::close();
    ResetAppSeams();
    heldGraph = nullptr;
  }

  // Expects an empty list on entry. It returns void because the ASSERT macros leave the function
  // with a plain return.
  static void openAndPlayToTheEnd(const std::string& path) {
    ASSERT_EQ(MediaController::open(path.c_str()), 1);
    EXPECT_NE(MediaController::eventHandle(), nullptr);
    MediaController::play();
    // Open and play report inside their own calls; the last two codes arrive only while the wait
    // pumps graph events.
    ASSERT_TRUE(waitForReports(4)) << "reported so far: " << reported.size();
    EXPECT_EQ(reported,
              (std::vector<MediaStatus>{MediaStatus::OpenSucceeded, MediaStatus::PlaySucceeded,
                                        MediaStatus::Completed, MediaStatus::StopSucceeded}));
    EXPECT_EQ(MediaController::state(), MediaState::Stopped);
  }
};

TEST_P(MediaGraph, PlaysToTheEndStopsRewoundAndPlaysAgain) {
  openAndPlayToTheEnd(ansiPath(tonePath()));
  EXPECT_DOUBLE_EQ(currentPosition(), 0.0);

  reported.clear();
  MediaController::play();
  ASSERT_TRUE(waitForReports(3));
  EXPECT_EQ(reported, (std::vector<MediaStatus>{MediaStatus::PlaySucceeded, MediaStatus::Completed,
                                                MediaStatus::StopSucceeded}));
  EXPECT_DOUBLE_EQ(currentPosition(), 0.0);
}

TEST_P(MediaGraph, PauseResumeAndStop) {
  ASSERT_EQ(MediaController::open(ansiPath(tonePath()).c_str()), 1);
  MediaController::pause();  // from Stopped
  MediaController::play();
  MediaController::pause();
  MediaController::play();  // resumes
  MediaController::stop();
  MediaController::stop();  // already stopped: refused

  EXPECT_EQ(reported,
            (std::vector<MediaStatus>{MediaStatus::OpenSucceeded, MediaStatus::PauseSucceeded,
                                      MediaStatus::PlaySucceeded, MediaStatus::PauseSucceeded,
                                      MediaStatus::PlaySucceeded, MediaStatus::StopSucceeded}));
  EXPECT_EQ(MediaController::state(), MediaState::Stopped);
  EXPECT_DOUBLE_EQ(currentPosition(), 0.0);
}

TEST_P(MediaGraph, OpenWhilePlayingReplacesTheGraph) {
  std::string path = ansiPath(tonePath());
  ASSERT_EQ(MediaController::open(path.c_str()), 1);
  MediaController::play();

  ASSERT_EQ(MediaController::open(path.c_str()), 1);
  EXPECT_EQ(MediaController::state(), MediaState::Stopped);
  MediaController::play();
  ASSERT_TRUE(waitForReports(6));

  // No stop for the first graph: it went without a report.
  EXPECT_EQ(reported,
            (std::vector<MediaStatus>{MediaStatus::OpenSucceeded, MediaStatus::PlaySucceeded,
                                      MediaStatus::OpenSucceeded, MediaStatus::PlaySucceeded,
                                      MediaStatus::Completed, MediaStatus::StopSucceeded}));
}

TEST_P(MediaGraph, WhatCannotBeRenderedFailsToOpen) {
  std::string noise;
  unsigned seed = 12345;
  for (int i = 0; i < 8192; ++i) {
    seed = seed * 1103515245u + 12345u;
    noise += static_cast<char>(seed >> 24);
  }
  ASSERT_TRUE(writeFileBytes(testMediaPath(L"noise.wav"), noise));
  ASSERT_TRUE(
      writeFileBytes(testMediaPath(L"notes.txt"), "not media at all\r\njust some text\r\n"));
  CreateDirectoryW(testMediaPath(L"folder.wav").c_str(), nullptr);
  std::string folder = ansiPath(testMediaPath(L""));

  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"missing file", folder + "missing.wav"},
      {"directory", folder + "folder.wav"},
      {"random bytes", folder + "noise.wav"},
      {"text file", folder + "notes.txt"},
      {"300-character path", folder + std::string(300 - folder.size() - 4, 'x') + ".wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reported.clear();
    EXPECT_EQ(MediaController::open(c.path.c_str()), 0);
    EXPECT_EQ(reported, std::vector<MediaStatus>{MediaStatus::OpenFailed});
    EXPECT_EQ(MediaController::state(), MediaState::NoMedia);
    MediaController::play();
    EXPECT_EQ(reported, std::vector<MediaStatus>{MediaStatus::OpenFailed})
        << "play after a failed open is ignored";
  }
}

// U+30BD is 0x83 0x5C in code page 932: its trail byte is a backslash.
TEST_P(MediaGraph, JapanesePathOpensAndPlays) {
  if (GetACP() != 932) GTEST_SKIP() << "needs the ANSI code page 932 (LC_ALL=ja_JP.UTF-8)";
  std::wstring wide = testMediaPath(L"\x30bd\x30fc\x30b9\x30c8\x30fc\x30f3.wav");
  ASSERT_TRUE(writeWav(wide, 1.5)) << "error " << GetLastError();
  std::string path = ansiPath(wide);
  ASSERT_FALSE(path.empty());
  ASSERT_NE(path.find("\x83\x5c"), std::string::npos);

  openAndPlayToTheEnd(path);
}

INSTANTIATE_TEST_SUITE_P(Media, MediaGraph,
                         ::testing::Values(Engine::DirectShow, Engine::MediaFoundation),
                         [](const ::testing::TestParamInfo<Engine>& info) {
                           return info.param == Engine::DirectShow ? "DirectShow"
                                                                   : "MediaFoundation";
                         });

}  // namespace
