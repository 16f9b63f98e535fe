// The one peer window of the tests and benchmarks: a top-level window of
// the shared class (or another class that begins with its name) in the
// calling thread, titled as told, that answers name queries with the names
// it is given, keeps every WM_COPYDATA it receives, and can send any kind,
// size and bytes. Its switches make it misbehave as peers do: slow, hung,
// refusing, naming another name or no window, or whatever a hook does
// around its answer (a sibling's text, a nested command, its own end).
// A window is served only while its thread pumps or waits in a send, so
// every wait in the tests goes through pumpUntil.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"  // exeFolder, for the tests that start programs
#include "PumpUntil.h"
#include "WireFacts.h"

struct ReceivedText {
  ULONG_PTR kind;
  std::string bytes;  // exactly cbData bytes, a sender's NUL included
  HWND sender;
};

struct TestPeerOptions {
  const char* windowClass = WireFacts::kPeerClass;
  const char* title = nullptr;  // null: the display name
  // How long an answer's name text may wait for the asker; 0: no bound.
  UINT answerTimeoutMs = 0;
  // False: received() stays empty and only the hooks and counts see texts
  // (a benchmark's receiver, which takes thousands).
  bool keepTexts = true;
};

class TestPeer {
 public:
  explicit TestPeer(std::string uniqueName, std::string displayName = "Test Peer",
                    const TestPeerOptions& options = {});
  ~TestPeer();
  TestPeer(const TestPeer&) = delete;
  TestPeer& operator=(const TestPeer&) = delete;

  HWND window() const { return window_; }
  const std::string& uniqueName() const { return uniqueName_; }
  // Set while the window is not being asked.
  void setUniqueName(std::string name) { uniqueName_ = std::move(name); }

  // What arrived, in order; kind 3 and 4 texts without their trailing NUL.
  const std::vector<ReceivedText>& received() const { return received_; }
  std::vector<std::string> messages() const;
  void clear() { received_.clear(); }

  // Sends cbData = size bytes; false when the send failed or timed out.
  bool sendCopyData(HWND target, ULONG_PTR kind, const void* bytes, DWORD size,
                    LRESULT* result = nullptr, UINT timeoutMs = 5000);
  // Sends the text and its NUL, as peers do.
  bool sendText(HWND target, ULONG_PTR kind, const std::string& text, LRESULT* result = nullptr);
  // Asks for a name (1 display, 2 unique); false when the target refused.
  bool queryName(HWND target, LPARAM which, std::string& name, LRESULT* result = nullptr);
  // Sends the asker the name text that answers which, naming from as its
  // sender (by default this window).
  void sendName(HWND asker, LPARAM which, HWND from);
  void sendName(HWND asker, LPARAM which) { sendName(asker, which, answerFrom()); }
  // What the window does with a name query unless a script replaces it:
  // the switches and hooks below, then the answer.
  LRESULT answer(HWND asker, LPARAM which);

  // Behaviour switches for misbehaving peers.
  bool answerQueries = true;
  std::string answerAs;     // when not empty, answer unique-name queries with this
  bool anonymous = false;   // its answers name no window (wParam 0)
  DWORD hangOnQueryMs = 0;  // sleeps this long inside a name query (slow)
  // Hung until an event is set (at most kLongestHangMs): inside each name
  // query, which it then refuses; inside each kind 3 or 4 text once kept,
  // or, with hangInEveryText, inside every WM_COPYDATA of any kind.
  HANDLE hangInQueries = nullptr;
  HANDLE hangInTexts = nullptr;
  bool hangInEveryText = false;
  static constexpr DWORD kLongestHangMs = 120000;
  std::atomic<int> queriesSeen{0};
  int textsSeen = 0;  // kind 3 and 4
  int namesSeen = 0;  // kind 1 and 2: the answers to its own queries
  // Around the answer to a name query, before the query returns.
  std::function<void(HWND asker, LPARAM which)> beforeAnswer;
  std::function<void(HWND asker, LPARAM which)> afterAnswer;
  // When set, replaces answer() for every query (the count still counts).
  std::function<LRESULT(HWND asker, LPARAM which)> script;
  // Each received text, once kept, before any hold.
  std::function<void(const ReceivedText&)> onText;

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT receive(const COPYDATASTRUCT& data, HWND sender);
  HWND answerFrom() const { return anonymous ? nullptr : window_; }

  std::string uniqueName_;
  std::string displayName_;
  TestPeerOptions options_;
  HWND window_ = nullptr;
  std::vector<ReceivedText> received_;
  std::string lastReply_;
};
