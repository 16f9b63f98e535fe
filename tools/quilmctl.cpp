// quilmctl: a console peer of Quilm Player. It sends commands as a Quilm
// window does and prints the events that come back, listens to the events
// of a session, lists the peers on the desktop, and shows or makes packed
// texts. Exit codes: 0 success, 1 a failure event, 2 no player, no answer
// in time, or bad usage.
#include <cstdio>

#include "CtlCommand.h"
#include "CtlListen.h"
#include "CtlOptions.h"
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

int listPeers(const CtlOptions& options) {
  if (!CtlSession::open(options.name)) return Report("could not create the peer window");
  EnumWindows(printPeer, options.json);
  CtlSession::close();
  return kExitSuccess;
}

int decode(const CtlOptions& options) {
  Value value = PackText::unpack(Value(std::string_view(options.text)));
  PrintValue(value, options.json);
  return kExitSuccess;
}

int encode(const CtlOptions& options) {
  PrintPacked(CtlSession::packCommand(options.word, options.argument), options.json);
  return kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  CtlOptions options;
  const CtlParse parse = parseCtlOptions(argc, argv, options);
  std::fputs(parse.out.c_str(), stdout);
  std::fputs(parse.err.c_str(), stderr);
  if (!parse.run) return parse.exitCode;

  const std::string& action = options.action;
  if (action == "listen") return Listen(options);
  if (action == "peers") return listPeers(options);
  if (action == "decode") return decode(options);
  if (action == "encode") return encode(options);
  return RunCommand(options);
}
