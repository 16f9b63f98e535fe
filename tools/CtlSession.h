// quilmctl's end of the peer protocol: its own window of the shared class,
// registered with PeerLink exactly as the player's is, so that it answers
// name queries and receives events like any Quilm window, and the one loop
// that serves that window while quilmctl waits for events. The player is
// the window that answers the unique name "kesto_quilm_player", whatever
// other windows call themselves.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "CtlEvent.h"
#include "CtlSend.h"

namespace CtlSession {

// Creates the window; false when that failed.
bool open(const std::string& uniqueName);
// Destroys the window, so that no peer finds it any more.
void close();
HWND window();
struct Found {
  HWND player = nullptr;  // null when no window answers the player's unique name
  bool denied = false;    // a window titled as the player is elevated: Windows turned us away
};
// Looks for the player (after open: the name queries need our window).
// Windows titled "Quilm Player" are asked first, every other peer after them.
Found findPlayer();
// Sends a command to the player (its packed text: CtlWireText::PackCommand).
CtlSend::Delivery sendCommand(HWND player, const std::string& word, const std::string& argument);
// The command just sent was taken: no event that reached us before it counts
// as an answer, nor is shown.
void acceptedNow();

// Adds uniqueName to the player's event listeners: it then gets every event
// the player sends, while the player's target and notification setting stay
// as the Quilm windows set them; a refusal is tried again a few times.
// unsubscribe takes it away again, unless another window still answers
// that name. Both hold the name's lock (CtlLocks.h).
CtlSend::Delivery subscribe(HWND player, const std::string& uniqueName);
void unsubscribe(HWND player, const std::string& uniqueName);
inline constexpr int kSubscribeTries = 5;
inline constexpr double kSubscribeRetrySeconds = 0.2;

// After --until's event, what the player reports together with it (the
// stop that follows "MediaComplete") is already on its way: this long is
// given to it.
inline constexpr double kAfterUntilSeconds = 0.5;

enum class Served { Done, TimeUp, Stopped };
// Serves messages and hands each event, as it arrives, to onEvent, which
// says true when the wait is over; events are not kept, and those that
// arrived before acceptedNow are dropped. Ends Done then,
// TimeUp at the deadline (a CtlClock time), Stopped on a console stop.
Served serve(const std::function<bool(const CtlEvent&)>& onEvent, uint64_t deadline);

}  // namespace CtlSession
