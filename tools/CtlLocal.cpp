// CtlLocal: the peers, decode and encode actions. peers asks each peer window
// for its names from a window of our own, as any Quilm window would; decode
// and encode use the player's own codec.
#include "CtlLocal.h"

#include <optional>
#include <string>

#include "CtlPrint.h"
#include "CtlSession.h"
#include "pack/PackText.h"
#include "peer/PeerLink.h"
#include "peer/PeerProtocol.h"

namespace {

std::optional<std::string> queryName(HWND window, LPARAM which) {
  std::string name;
  if (!PeerLink::QueryName(window, which, name)) return std::nullopt;
  return name;
}

BOOL CALLBACK printPeer(HWND window, LPARAM json) {
  if (!PeerLink::IsPeerWindow(window) || window == CtlSession::window()) return TRUE;
  PrintPeer(window, queryName(window, PeerProtocol::QUERY_NAME),
            queryName(window, PeerProtocol::QUERY_UNIQUE_NAME), json != 0);
  return TRUE;
}

}  // namespace

int ListPeers(const CtlOptions& options) {
  if (!CtlSession::open(options.name)) return Report("could not create the peer window");
  EnumWindows(printPeer, options.json);
  CtlSession::close();
  return kExitSuccess;
}

int Decode(const CtlOptions& options) {
  Value value = PackText::unpack(Value(std::string_view(options.text)));
  PrintValue(value, options.json);
  return kExitSuccess;
}

int Encode(const CtlOptions& options) {
  // The command's length was checked with the other wire texts.
  PrintPacked(CtlSession::packCommand(options.word, options.argument), options.json);
  return kExitSuccess;
}
