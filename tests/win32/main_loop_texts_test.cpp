// The player's main loop in this process, fed received texts by a peer on
// another thread: texts whose wake-up post is refused are still served, and
// under a steady stream the graph's events and the tray's commands get their
// turn between commands instead of after the stream. The graph is scripted,
// the shell's answer is chosen, and posts are refused through the post seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "PackedCommand.h"
#include "PlayerHere.h"
#include "ScriptedGraph.h"
#include "TestPeer.h"
#include "WireFacts.h"
#include "app/AppSeams.h"
#include "app/CommandDispatcher.h"
#include "app/MediaController.h"
#include "app/PlayerApp.h"
#include "peer/PeerLink.h"
#include "peer/PeerProtocol.h"
#include "resources/ResourceIds.h"
#include "value/Value.h"

namespace {

const std::string kFileNotFound = packedEvent("ExecueErrorFileNotFound");

HINSTANCE WINAPI missingFile(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT) {
  return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_FNF));
}
BOOL WINAPI refusePost(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Commands the main loop handled, and what runs after each of them.
std::atomic<int> handled{0};
HANDLE progress = nullptr;  // set after every handled command
std::function<void(int)> afterCommand;

int countingCommand(Value& command, Value& argument) {
  OnPeerCommand(command, argument);
  ++handled;
  SetEvent(progress);
  if (afterCommand) afterCommand(handled);
  return 0;
}

void command(const char* word, const char* argument) {
  Value w{std::string_view(word)}, a{std::string_view(argument)};
  OnPeerCommand(w, a);
}

class MainLoopTexts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    startPlayerHere(missingFile);
    // The player's own callback, counted.
    PeerLink::Register(thePlayerApp.window, WireFacts::kPlayerTitle, WireFacts::kPlayerUniqueName,
                       countingCommand);
    theAppSeams.createGraph = ScriptedGraph::create;
    progress = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  }
  static void TearDownTestSuite() {
    ResetAppSeams();
    CloseHandle(progress);
  }
  void SetUp() override {
    // Nothing left waiting or signalled by an earlier test.
    std::string text;
    while (PeerLink::TakeText(text)) {
    }
    MSG message;
    while (PeekMessageA(&message, thePlayerApp.window, 0, 0, PM_REMOVE))
      if (message.message == PeerProtocol::MSG_PEER_TEXT) PeerLink::SignalConsumed();
    handled = 0;
    afterCommand = nullptr;
    command("setuniquename", "loop_rx");
    command("seteventnotify", "true");
  }
  void TearDown() override {
    ResetPeerSeams();
    MediaController::close();
    ScriptedGraph::clearPrepared();
  }

  // Runs the main loop while another thread sends `count` "execute"
  // commands, never more than `ahead` of them waiting; the loop ends once
  // all were handled, or at a deadline.
  void runStream(int count, int ahead) {
    const DWORD loopThread = GetCurrentThreadId();
    std::atomic<bool> stop{false}, senderDone{false};
    std::atomic<int> refusedOrFailed{0};
    std::function<void(int)> after = afterCommand;
    afterCommand = [&, after, count](int n) {
      if (after) after(n);
      if (n == count) PostQuitMessage(0);
    };
    std::thread sender([&] {
      TestPeer tx("loop_tx");
      for (int sent = 0; sent < count && !stop; ++sent) {
        if (!pumpUntil([&] { return stop || handled >= sent - ahead; }, 30000, 50, progress))
          break;  // the loop stopped serving
        LRESULT result = 0;
        const std::string path = "C:\\quilm-missing\\stream-" + std::to_string(sent) + ".txt";
        if (!tx.sendText(thePlayerApp.window, 3, packedCommand("execute", path), &result) ||
            result != 1)
          ++refusedOrFailed;
      }
      // A loop that lost texts would wait for ever: end it instead.
      if (!pumpUntil([&] { return stop.load(); }, 30000))
        PostThreadMessageA(loopThread, WM_QUIT, 0, 0);
      senderDone = true;
    });
    EXPECT_EQ(thePlayerApp.MainLoop(), 0);
    stop = true;
    pumpUntil([&] { return senderDone.load(); }, 30000);
    sender.join();
    EXPECT_EQ(refusedOrFailed, 0);
  }

  TestPeer rx{"loop_rx"};
};

}  // namespace

// Every wake-up post refused, as on Windows while the posted-message quota
// is full: the main loop itself notices the waiting texts and serves them.
TEST_F(MainLoopTexts, TextsWhoseWakeUpIsRefusedAreStillServed) {
  constexpr int kCommands = 30;
  ThePeerSeams().post = refusePost;
  runStream(kCommands, kCommands);
  EXPECT_EQ(handled, kCommands);
  EXPECT_EQ(rx.messages(), std::vector<std::string>(kCommands, kFileNotFound));
}

// A steady stream keeps texts waiting at every moment. Something that
// happens during a command must be reported after at most the texts that
// already wait (the tray's command queues behind their wake-ups), not
// after the stream.
TEST_F(MainLoopTexts, SteadyStreamLeavesTheGraphAndTheTrayTheirTurn) {
  constexpr int kAhead = 16;
  constexpr int kStream = 600;
  constexpr int kTriggerAt = 100;
  constexpr int kMostAfter = 2 * (kAhead + 1);
  struct Case {
    const char* name;
    void (*trigger)(ScriptedGraph& graph);
    const char* event;
  };
  // clang-format off
  const Case cases[] = {
      {"the graph completes", [](ScriptedGraph& graph) { graph.queueEvent(EC_COMPLETE); }, "MediaComplete"},
      {"the tray pauses", [](ScriptedGraph&) { PostMessageA(thePlayerApp.window, WM_COMMAND, IDM_PAUSE, 0); }, "MediaSucceedPause"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedGraph graph;
    graph.prepare();
    command("open", scriptedMediaPath());
    command("play", "");
    EXPECT_EQ(MediaController::state(), MediaState::Playing);
    rx.clear();
    handled = 0;
    afterCommand = [&](int n) {
      if (n == kTriggerAt) c.trigger(graph);
    };
    runStream(kStream, kAhead);
    afterCommand = nullptr;
    MediaController::close();  // before the graph goes

    const std::vector<std::string> events = rx.messages();
    const auto at = std::find(events.begin(), events.end(), packedEvent(c.event));
    EXPECT_NE(at, events.end()) << c.event << " never came";
    if (at == events.end()) continue;
    const int before = static_cast<int>(std::count(events.begin(), at, kFileNotFound));
    std::printf("%s: %d commands handled after it, before its event\n", c.name,
                before - kTriggerAt);
    EXPECT_GE(before, kTriggerAt);
    EXPECT_LE(before - kTriggerAt, kMostAfter) << "commands handled before the event went out";
    EXPECT_EQ(std::count(events.begin(), events.end(), kFileNotFound), kStream);
  }
}
