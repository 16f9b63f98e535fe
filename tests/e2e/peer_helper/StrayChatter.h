// A second window of the helper's process, on a thread of its own, that
// sends the player name texts (kinds 1 and 2, now and then the peer's own
// unique name) from start() until stop(), as a host's tool window might
// speak to the player while the player asks the host's main window.
#pragma once

#include <string>

namespace StrayChatter {

void start(const std::string& peerName);
// Ends the thread; returns how many texts it sent.
int stop();

}  // namespace StrayChatter
