// The command dispatcher's two callbacks: OnPeerCommand, which PeerLink
// calls with every received command, and OnMediaStatus, which the
// MediaController calls with every outcome. Both act on thePlayerApp and
// send what peers must learn as events to the unique name set by
// "setuniquename" and to the names added by "addeventlistener".
#pragma once

#include "app/MediaStatus.h"

struct Value;

// Gives a command word and its argument their effect; only two strings
// count. The result carries no meaning.
int OnPeerCommand(Value& command, Value& argument);
// Sends the event of a media status code: to the target while notification
// is on, to the listeners always.
void OnMediaStatus(MediaStatus code);
