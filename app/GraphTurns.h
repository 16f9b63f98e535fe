// The media graph's turns outside the main loop's wait: between received
// texts, and inside the modal loops of the tray menu and the About box,
// which never wait on the graph's handle. While a modal loop runs, a timer
// on our window (whose message every modal loop dispatches) serves the
// graph, so an open menu or box delays a graph event by one period at most;
// outside modal loops no timer runs, and an idle player stays asleep.
#pragma once

#include <windows.h>

// Takes the graph's event when its handle is signalled; never waits.
void ServeGraphEvent();

// How often the graph is looked at while a modal loop runs.
inline constexpr UINT kModalGraphPollMs = 50;

// Held around a modal loop (TrackPopupMenu, DialogBoxParam) run on the
// window's thread; they nest, and the timer runs while any is held.
class ModalLoopTurns {
 public:
  explicit ModalLoopTurns(HWND window);
  ~ModalLoopTurns();
  ModalLoopTurns(const ModalLoopTurns&) = delete;
  ModalLoopTurns& operator=(const ModalLoopTurns&) = delete;

 private:
  HWND window_;
};
