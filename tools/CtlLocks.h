// The named mutexes that every quilmctl on one desktop shares. The turn:
// commands whose verdict is an event take turns, since every listener hears
// every outcome and the wire carries no request ids. A name's lock: adding
// a listener name and the look-then-remove at the end hold it, so that an
// ending quilmctl never removes a name that another one has just added.
#pragma once

#include <windows.h>

#include <string>

class CtlTurn {
 public:
  CtlTurn() = default;
  ~CtlTurn() { release(); }
  CtlTurn(const CtlTurn&) = delete;
  CtlTurn& operator=(const CtlTurn&) = delete;

  // Waits for the turn, saying once on stderr after a second that another
  // command is running; false when Ctrl-C ended the wait.
  bool take();
  void release();

 private:
  HANDLE mutex_ = nullptr;
  bool held_ = false;
};

// Holds the lock of a listener name while it lives; while it waits, the
// thread's messages are served, so that our window answers name queries.
// Ctrl-C ends the wait, and the work goes on without the lock.
class CtlNameLock {
 public:
  explicit CtlNameLock(const std::string& uniqueName);
  ~CtlNameLock();
  CtlNameLock(const CtlNameLock&) = delete;
  CtlNameLock& operator=(const CtlNameLock&) = delete;

 private:
  HANDLE mutex_ = nullptr;
  bool held_ = false;
};

namespace CtlLocks {

// "Local\kesto_quilm_player.quilmctl.turn.DESKTOP": one per desktop, as the
// player's instance mutex is.
std::string TurnName();
// The lock of a listener name: a backslash (and "%") of the name escaped,
// since a backslash would leave the Local\ scope.
std::string NameLockName(const std::string& uniqueName);
// How long a command waits for its turn before it says why it waits.
inline constexpr DWORD kTurnNoticeMs = 1000;

}  // namespace CtlLocks
