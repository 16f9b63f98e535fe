// The player as the benchmarks drive it: started fresh from this build,
// told, once it answers peers, to send its events to this process's
// receiver window (with media events on), sent commands as a Quilm window
// sends them, and ended by its own "Exit" command, its receiver with it.
#pragma once

#include <windows.h>

#include <string>

#include "BenchSupport.h"

class PlayerSession {
 public:
  PlayerSession() = default;
  ~PlayerSession() { stop(); }
  // False when the player did not start or another one already runs here.
  bool start();
  void stop();
  HWND window() const { return window_; }
  HWND receiver() const { return receiver_; }
  HANDLE process() const { return program_.process(); }
  DWORD id() const { return program_.id(); }
  HANDLE mainThread() const { return program_.mainThread(); }
  bool send(const std::string& word, const std::string& argument);
  // Serves messages until count events in all have arrived.
  bool waitEvents(int count, DWORD timeoutMs = 30000);
  // Serves messages until the last event received is the one of this name.
  bool waitForEvent(const std::string& name, DWORD timeoutMs = 30000);
  // Sends "execute" of a missing file and waits for its event.
  bool executeMissing();
  // Waits until the player is back in its main loop, done with every text
  // sent before (the rest of a delivery walk included).
  bool awaitFree(DWORD timeoutMs = 30000);

 private:
  Bench::Program program_;
  HWND window_ = nullptr;
  HWND receiver_ = nullptr;
  int queriesAtSend_ = 0;  // name queries our peer windows had seen at the last send
};
