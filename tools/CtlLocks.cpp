// CtlTurn and CtlNameLock. A mutex whose holder ended without releasing it
// comes to the next waiter abandoned, which counts as taken: a quilmctl
// ended by force gives its turn up with its process.
#include "CtlLocks.h"

#include "ConsoleStop.h"
#include "CtlPrint.h"
#include "peer/DesktopName.h"

namespace {

constexpr char kPrefix[] = "Local\\kesto_quilm_player.quilmctl.";

bool ours(DWORD waited, DWORD first) {
  return waited == first || waited == WAIT_ABANDONED_0 + (first - WAIT_OBJECT_0);
}

}  // namespace

namespace CtlLocks {

std::string TurnName() { return kPrefix + std::string("turn.") + PeerProtocol::DesktopName(); }

std::string NameLockName(const std::string& uniqueName) {
  std::string escaped;
  for (char c : uniqueName) {
    if (c == '\\')
      escaped += "%5C";
    else if (c == '%')
      escaped += "%25";
    else
      escaped += c;
  }
  return kPrefix + std::string("name.") + PeerProtocol::DesktopName() + "." + escaped;
}

}  // namespace CtlLocks

bool CtlTurn::take() {
  if (held_) return true;
  if (!mutex_) mutex_ = CreateMutexA(nullptr, FALSE, CtlLocks::TurnName().c_str());
  // Without the mutex (the name taken by another kind of object) there are
  // no turns to take.
  if (!mutex_) return true;
  HANDLE stop = ConsoleStop::event();
  HANDLE handles[] = {mutex_, stop};
  const DWORD count = stop ? 2 : 1;
  DWORD waited = WaitForMultipleObjects(count, handles, FALSE, CtlLocks::kTurnNoticeMs);
  if (waited == WAIT_TIMEOUT) {
    Report(
        "another quilmctl command is running: waiting for its end (--no-wait-turn does not wait)",
        kExitSuccess);
    waited = WaitForMultipleObjects(count, handles, FALSE, INFINITE);
  }
  held_ = ours(waited, WAIT_OBJECT_0);
  return held_;
}

void CtlTurn::release() {
  if (held_) ReleaseMutex(mutex_);
  held_ = false;
  if (mutex_) CloseHandle(mutex_);
  mutex_ = nullptr;
}

CtlNameLock::CtlNameLock(const std::string& uniqueName) {
  mutex_ = CreateMutexA(nullptr, FALSE, CtlLocks::NameLockName(uniqueName).c_str());
  if (!mutex_) return;
  HANDLE stop = ConsoleStop::event();
  HANDLE handles[] = {mutex_, stop};
  const DWORD count = stop ? 2 : 1;
  for (;;) {
    const DWORD waited = MsgWaitForMultipleObjects(count, handles, FALSE, INFINITE, QS_ALLINPUT);
    if (ours(waited, WAIT_OBJECT_0)) {
      held_ = true;
      return;
    }
    // Stopped, or the wait failed: go on without the lock.
    if (waited != WAIT_OBJECT_0 + count) return;
    // The other quilmctl, holding the lock, asks our window for its name.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
}

CtlNameLock::~CtlNameLock() {
  if (held_) ReleaseMutex(mutex_);
  if (mutex_) CloseHandle(mutex_);
}
