// The peer message layer, first cut: every waiting text is taken and dropped.
#include "peer/PeerMessage.h"

#include "peer/PeerLink.h"

int OnPeerText(WPARAM, LPARAM) {
  std::string text;
  while (PeerLink::TakeText(text)) {
  }
  return 1;
}
