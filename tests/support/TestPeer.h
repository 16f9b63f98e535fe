// A Quilm-style peer window for the Windows tests: a top-level window of the
// shared class in the test process that answers name queries, records every
// WM_COPYDATA it receives, and can send any kind, size and bytes.
// Windows of this process are served only while the test pumps messages,
// so every wait goes through pumpUntil.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"  // exeFolder, for the tests that start programs
#include "PumpUntil.h"

struct ReceivedText {
  ULONG_PTR kind;
  std::string bytes;  // exactly cbData bytes, a sender's NUL included
  HWND sender;
};

class TestPeer {
 public:
  explicit TestPeer(std::string uniqueName, std::string displayName = "Test Peer");
  ~TestPeer();
  TestPeer(const TestPeer&) = delete;
  TestPeer& operator=(const TestPeer&) = delete;

  HWND window() const { return window_; }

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

  // Behaviour switches for misbehaving peers.
  bool answerQueries = true;
  std::string answerAs;     // when not empty, answer unique-name queries with this
  DWORD hangOnQueryMs = 0;  // sleep this long inside a name query
  int queriesSeen = 0;
  // Runs after each answer is sent, before the query returns.
  std::function<void(HWND asker, LPARAM which)> afterAnswer;

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  std::string uniqueName_;
  std::string displayName_;
  HWND window_ = nullptr;
  std::vector<ReceivedText> received_;
  std::string lastReply_;
};
