// SingleInstance::MutexName and Acquire: the desktop's name from its user
// object, and the wait for a player that is ending. Times are GetTickCount
// differences, which the oldest Windows that the player runs on has.
#include "app/SingleInstance.h"

#include "peer/PeerProtocol.h"

namespace {

constexpr char kMutexPrefix[] = "Local\\kesto_quilm_player.instance.";
// How often a waiting start looks again for a player's window.
constexpr DWORD kLookEveryMs = 50;

bool playerWindowShown() {
  return FindWindowA(PeerProtocol::kWindowClass, PeerProtocol::kPlayerTitle) != nullptr;
}

}  // namespace

namespace SingleInstance {

std::string MutexName() {
  char desktop[256] = {};
  DWORD needed = 0;
  // A desktop name holds no backslash, so it cannot leave the Local\ scope.
  if (!GetUserObjectInformationA(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, desktop,
                                 sizeof desktop - 1, &needed))
    desktop[0] = '\0';
  return kMutexPrefix + std::string(desktop);
}

bool Acquire(DWORD waitMs) {
  HANDLE mutex = CreateMutexA(nullptr, TRUE, MutexName().c_str());
  // Without a mutex (the name is taken by an object of another type) the
  // window check of the caller is all there is.
  if (mutex == nullptr) return true;
  if (GetLastError() != ERROR_ALREADY_EXISTS) return true;  // ours until the process ends
  const DWORD began = GetTickCount();
  for (;;) {
    if (playerWindowShown()) break;
    const DWORD waited = WaitForSingleObject(mutex, kLookEveryMs);
    // Abandoned: the holder ended without releasing it, as every player does.
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return true;
    if (waited != WAIT_TIMEOUT || GetTickCount() - began >= waitMs) break;
  }
  CloseHandle(mutex);
  return false;
}

}  // namespace SingleInstance
