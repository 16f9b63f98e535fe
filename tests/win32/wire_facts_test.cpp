// The wire facts the tests write out for themselves (WireFacts.h) against
// the player's own: its protocol header and its resource ids. A difference
// means one side was renamed or renumbered, which deployed peers would not
// follow.
#include <gtest/gtest.h>

#include <string_view>

#include "WireFacts.h"
#include "peer/PeerProtocol.h"
#include "resources/ResourceIds.h"

TEST(WireFacts, AgreeWithThePlayersHeaders) {
  EXPECT_EQ(std::string_view(WireFacts::kPeerClass), PeerProtocol::kWindowClass);
  EXPECT_EQ(std::string_view(WireFacts::kPlayerTitle), PeerProtocol::kPlayerTitle);
  EXPECT_EQ(std::string_view(WireFacts::kPlayerUniqueName), PeerProtocol::kPlayerUniqueName);
  EXPECT_EQ(WireFacts::kNameQuery, PeerProtocol::MSG_NAME_QUERY);
  EXPECT_EQ(WireFacts::kPeerText, PeerProtocol::MSG_PEER_TEXT);
  EXPECT_EQ(WireFacts::kQueryName, PeerProtocol::QUERY_NAME);
  EXPECT_EQ(WireFacts::kQueryUniqueName, PeerProtocol::QUERY_UNIQUE_NAME);
  EXPECT_EQ(WireFacts::kExitCommand, static_cast<WPARAM>(IDM_EXIT));
}
