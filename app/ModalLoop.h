// What the modal loops of the tray menu and the About box need from the
// rest of the player, which their own message loops know nothing of: the
// media graph's events, which they never wait for, and wake-ups for the
// texts that arrive meanwhile. While a modal loop runs, a timer on our
// window (whose message every modal loop dispatches) serves the graph, so
// an open menu or box delays a graph event by one period at most; outside
// modal loops no timer runs, and an idle player stays asleep.
#pragma once

#include <windows.h>

// Takes the graph's event when its handle is signalled; never waits. Also
// the graph's turn between received texts.
void ServeGraphEvent();
// Polls a graph whose events are stalled (MediaController::eventsStalled)
// once kStalledPollMs have passed since the last poll, from the main loop
// or a modal loop's timer alike; returns the time left until the next poll,
// INFINITE when the graph is not stalled.
DWORD PollStalledGraph();

// How often the graph is looked at while a modal loop runs.
inline constexpr UINT kModalGraphPollMs = 50;

// Held around a modal loop (TrackPopupMenu, DialogBoxParam) run on the
// window's thread. One run inside a message that the main loop's own look
// handled (a sent tray callback or command) announces the texts that look
// left to the loop, which is not there to serve them while it runs. They
// nest; the timer runs while any is held.
class ModalLoop {
 public:
  explicit ModalLoop(HWND window);
  ~ModalLoop();
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

 private:
  HWND window_;
};
