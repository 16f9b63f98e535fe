// The other windows that a latency row puts on the desktop: peer windows of
// the shared class, each answering a unique name of its own so that no
// event is theirs, and plain windows of another class. They live on this
// thread (which serves their name queries while it waits) and go with the
// crowd. placeLast puts a window after all of them in every walk.
#pragma once

#include <windows.h>

#include <vector>

class DesktopCrowd {
 public:
  DesktopCrowd() = default;
  ~DesktopCrowd();
  DesktopCrowd(const DesktopCrowd&) = delete;
  DesktopCrowd& operator=(const DesktopCrowd&) = delete;
  bool addPeers(int count);
  bool addOthers(int count);
  // Moves window to the bottom of the z-order, the end of EnumWindows'
  // order; false unless every crowd window now comes before it.
  bool placeLast(HWND window) const;

 private:
  std::vector<HWND> peers_;
  std::vector<HWND> others_;
};
