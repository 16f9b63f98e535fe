// The one instance of the peer link's state, for the life of the process.
#include "peer/PeerState.h"

namespace {

PeerState state;

}  // namespace

PeerState& ThePeerState() { return state; }

void ResetPeerSeams() { state.seams = PeerSeams{}; }
