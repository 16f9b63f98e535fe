// PeerLink::SendToUniqueNames, the delivery walk: the desktop's window
// list, the tests that every window passes right before it is asked (the
// shared class, top-level, not our own), the remembered target (the peer
// state's) that is asked first, and the delivery of the text to each
// window of the names.
#include "peer/PeerWalk.h"

#include <cstring>
#include <vector>

#include "peer/ClassVerdicts.h"
#include "peer/NameQuery.h"
#include "peer/PeerProtocol.h"
#include "peer/PeerState.h"
#include "peer/SendText.h"

namespace {

BOOL CALLBACK collectWindow(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

// The desktop's windows in the platform's order, in one request to the
// window server. (EnumWindows asks the server once more for every window,
// to skip those destroyed meanwhile; a walk finds those out anyway.)
std::vector<HWND> listWindows() {
  std::vector<HWND> windows;
  EnumDesktopWindows(nullptr, collectWindow, reinterpret_cast<LPARAM>(&windows));
  ClassVerdicts::BeginPass(windows);
  return windows;
}

// Message 1031 means something else to every other class, so a window is
// asked only as a peer, the remembered target too: its handle may belong
// to a new window of another class by now (its verdict is at most 2 s old).
bool mayAsk(HWND window) {
  return window != ThePeerState().ownWindow && ClassVerdicts::IsPeer(window);
}

bool isOneOf(const std::string& name, const std::vector<std::string>& names) {
  for (const std::string& wanted : names)
    if (std::strcmp(name.c_str(), wanted.c_str()) == 0) return true;
  return false;
}

// Sends text when the window answers one of the names.
bool deliverTo(HWND window, const std::string& text, const std::vector<std::string>& names) {
  std::string name;
  if (!NameQuery::Ask(window, PeerProtocol::QUERY_UNIQUE_NAME, name) || !isOneOf(name, names))
    return false;
  PeerLink::SendText(window, PeerProtocol::COPY_MESSAGE, text);
  return true;
}

}  // namespace

namespace PeerLink {

void SendToUniqueNames(const std::string& text, const std::vector<std::string>& names) {
  if (names.empty()) return;
  // The window that took the last text is asked first, before the walk:
  // the usual receiver gets its event at the cost of one query. Every
  // matching peer still gets the text once; only the order between peers
  // changes. One that answers another name now is not asked first again.
  HWND& remembered = ThePeerState().rememberedTarget;
  HWND first = remembered;
  HWND matched =
      first != nullptr && mayAsk(first) && deliverTo(first, text, names) ? first : nullptr;
  for (HWND window : listWindows()) {
    if (window == first || !mayAsk(window)) continue;
    if (deliverTo(window, text, names) && matched == nullptr) matched = window;
  }
  // The walk never stops early: every matching peer gets the text, each in turn.
  remembered = matched;
}

}  // namespace PeerLink
