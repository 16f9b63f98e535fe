// CtlLocal: the peers, decode and encode actions. peers asks each peer window
// for its names from a window of our own, as any Quilm window would; decode
// and encode use the player's own codec. peers says so on stderr when no
// window answers as the player; decode refuses a text that is not packed.
#include "CtlLocal.h"

#include <optional>
#include <string>

#include "CtlEventList.h"
#include "CtlPrint.h"
#include "CtlSession.h"
#include "CtlWireText.h"
#include "pack/PackText.h"
#include "peer/PeerLink.h"
#include "peer/PeerProtocol.h"

namespace {

std::optional<std::string> queryName(HWND window, LPARAM which) {
  std::string name;
  if (!PeerLink::QueryName(window, which, name)) return std::nullopt;
  return name;
}

struct PeerListing {
  bool json;
  bool playerSeen;
};

BOOL CALLBACK printPeer(HWND window, LPARAM param) {
  auto& listing = *reinterpret_cast<PeerListing*>(param);
  if (!PeerLink::IsPeerWindow(window) || window == CtlSession::window()) return TRUE;
  const std::optional<std::string> uniqueName = queryName(window, PeerProtocol::QUERY_UNIQUE_NAME);
  if (uniqueName == PeerProtocol::kPlayerUniqueName) listing.playerSeen = true;
  PrintPeer(window, queryName(window, PeerProtocol::QUERY_NAME), uniqueName, listing.json);
  return TRUE;
}

}  // namespace

int ListPeers(const CtlOptions& options) {
  if (!CtlSession::open(options.name)) return Report("could not create the peer window");
  PeerListing listing{options.json, false};
  EnumWindows(printPeer, reinterpret_cast<LPARAM>(&listing));
  CtlSession::close();
  if (!listing.playerSeen) return Report("Quilm Player is not running");
  return kExitSuccess;
}

bool IsPackedText(const std::string& text) {
  if (text.rfind(PackText::prefix, 0) != 0) return false;
  std::string rest = text.substr(PackText::prefix.size());
  if (rest.empty() || rest[0] < '0' || rest[0] > '9') return false;
  skipPacked(rest);
  return rest.empty();
}

int Decode(const CtlOptions& options) {
  if (!IsPackedText(options.text))
    return Report(
        "this is no packed text (one begins " + std::string(PackText::prefix) + " and a length)",
        kExitNotPacked);
  Value value = PackText::unpack(Value(std::string_view(options.text)));
  PrintValue(value, options.json);
  return kExitSuccess;
}

int Encode(const CtlOptions& options) {
  // The command's length was checked with the other wire texts.
  PrintPacked(CtlWireText::PackCommand(options.word, options.argument), options.json);
  return kExitSuccess;
}

int ListEvents(const CtlOptions&) {
  PrintText(CtlEventListText());
  return kExitSuccess;
}
