// PeerState: the one record of the peer link's state (our window and
// names, the command callback, the inbox, our waiting name queries, the
// class verdicts, the silent windows, the remembered target, the clock of
// our looks at the queue) and the seams that tests replace. It is held in
// one place and reached by the inbox, the walk, the query code and the
// sends; each of them owns the rules for its own fields.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

struct Value;

// Receives the command and argument elements of each received message.
using CommandCallback = int (*)(Value& command, Value& argument);

// How the wake-up MSG_PEER_TEXT is posted: a test makes a post fail, as it
// does on Windows once the thread's posted-message quota is full.
using PostMessageFn = BOOL(WINAPI*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// How a window's class name is asked for: a test gives a handle the class
// of a new window, as after the handle was reused (which takes some 65,000
// windows for real).
using GetClassNameFn = int(WINAPI*)(HWND window, LPSTR name, int capacity);
// How the thread looks at its queue: a test sees the looks, since Wine
// never counts a thread as hung.
using PeekMessageFn = BOOL(WINAPI*)(LPMSG message, HWND window, UINT first, UINT last, UINT flags);

// The calls to the platform that tests replace; the platform's by default.
struct PeerSeams {
  PostMessageFn post = PostMessageA;            // posts the inbox's wake-ups
  GetClassNameFn getClassName = GetClassNameA;  // the class test's question
  PeekMessageFn peek = PeekMessageA;            // the look that keeps us from counting as hung
};

// The received message texts and the wake-ups that announce them (PeerInbox.h).
struct InboxState {
  std::deque<std::string> texts;  // oldest first
  size_t bytes = 0;               // held by texts together
  size_t announced = 0;           // MSG_PEER_TEXTs we posted that are still queued
  bool retrying = false;          // the retry timer runs
  bool loopLooking = false;       // the main loop looks at its queue from its wait
  int handling = 0;               // messages our window procedure is handling now
  HWND closedFor = nullptr;       // the window whose way out closed the inbox
};

// Whether a window is a top-level peer, as last tested (ClassVerdicts.h).
struct ClassVerdict {
  enum class Kind : std::int8_t { Unknown, Peer, Other };
  HWND window;
  Kind kind;
  DWORD testedAt;  // GetTickCount of the test
};

// A window whose name query ran out its bound (SilentWindows.h).
struct SilentWindow {
  HWND window;
  DWORD thread;          // the window's thread when it fell silent
  bool ranOutFullBound;  // only those shorten the bound of their thread
};

// One of our name queries while it waits (defined by NameQuery.cpp).
namespace NameQuery {
struct PendingQuery;
}

struct PeerState {
  HWND ownWindow = nullptr;                   // our window: reply address, never asked by a walk
  std::string ownName;                        // our answer to QUERY_NAME
  std::string ownUniqueName;                  // our answer to QUERY_UNIQUE_NAME
  CommandCallback commandCallback = nullptr;  // is handed each served text's two elements
  InboxState inbox;                           // received texts waiting to be served
  std::vector<NameQuery::PendingQuery*> waitingQueries;  // nested queries, innermost last
  std::vector<ClassVerdict> classVerdicts;  // of the last walk's windows, sorted by window
  std::vector<SilentWindow> silentWindows;  // oldest first, a few dozen at most
  HWND rememberedTarget = nullptr;          // the first window that took the last walk's text
  std::optional<DWORD> lastQueueLook;       // GetTickCount of our last look at the queue
  PeerSeams seams;                          // the platform calls tests replace
};

// The state of this process's peer link.
PeerState& ThePeerState();
// Its seams, for tests to replace one at a time.
inline PeerSeams& ThePeerSeams() { return ThePeerState().seams; }
// Puts the platform's calls back into every seam.
void ResetPeerSeams();
