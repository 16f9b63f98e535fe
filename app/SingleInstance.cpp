// SingleInstance::MutexName and Acquire: the mutex named after the desktop,
// and the wait for a player that is ending. Times are GetTickCount
// differences, which the oldest Windows that the player runs on has.
#include "app/SingleInstance.h"

#include "peer/DesktopName.h"
#include "peer/PeerProtocol.h"

namespace {

constexpr char kMutexPrefix[] = "Local\\kesto_quilm_player.instance.";
constexpr char kStandInSuffix[] = ".standin";
// How often a waiting start looks again for a player's window.
constexpr DWORD kLookEveryMs = 50;

bool playerWindowShown() {
  return FindWindowA(PeerProtocol::kWindowClass, PeerProtocol::kPlayerTitle) != nullptr;
}

enum class Outcome { Ours, OtherShown, TimedOut };

// Makes and takes the named mutex, or waits for its holder: until it ends
// (the mutex is ours, and kept until the process ends), shows a player
// window, or waitMs pass.
Outcome take(const std::string& name, DWORD waitMs) {
  HANDLE mutex = CreateMutexA(nullptr, TRUE, name.c_str());
  // Without a mutex (the name is taken by an object of another type) the
  // window check of the caller is all there is.
  if (mutex == nullptr) return Outcome::Ours;
  if (GetLastError() != ERROR_ALREADY_EXISTS) return Outcome::Ours;
  const DWORD began = GetTickCount();
  for (;;) {
    if (playerWindowShown()) break;
    const DWORD waited = WaitForSingleObject(mutex, kLookEveryMs);
    // Abandoned: the holder ended without releasing it, as every player does.
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return Outcome::Ours;
    if (waited != WAIT_TIMEOUT) break;
    if (GetTickCount() - began >= waitMs) {
      if (playerWindowShown()) break;
      // Kept open: the name then outlives a holder that ends later, so a
      // later start still waits for the stand-in's window.
      return Outcome::TimedOut;
    }
  }
  CloseHandle(mutex);
  return Outcome::OtherShown;
}

}  // namespace

namespace SingleInstance {

std::string MutexNameFor(const std::string& desktop) { return kMutexPrefix + desktop; }

std::string MutexName() { return MutexNameFor(PeerProtocol::DesktopName()); }

bool Acquire(DWORD waitMs) {
  const std::string name = MutexName();
  switch (take(name, waitMs)) {
    case Outcome::Ours:
      return true;
    case Outcome::OtherShown:
      return false;
    case Outcome::TimedOut:
      break;
  }
  // The holder hangs on its way out (a graph's shutdown stuck in a sound
  // driver) and there is no player: a refusal would leave none at all.
  // Two starts that waited in vain together must still make one player.
  return take(name + kStandInSuffix, waitMs) == Outcome::Ours;
}

}  // namespace SingleInstance
