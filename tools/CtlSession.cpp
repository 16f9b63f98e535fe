// CtlSession: the window procedure routes the same three messages to the
// same handlers as the player's, so quilmctl speaks the protocol through
// the player's own transport and codec rather than a copy of them. Events
// wait in a queue only until the serve loop hands them on. Each event is
// numbered as it arrives, and the inbox hands on every text it took, in
// order, so the count of those that arrived and those that wait is where a
// command's own answers begin.
#include "CtlSession.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "ConsoleStop.h"
#include "CtlClock.h"
#include "CtlLocks.h"
#include "CtlWireText.h"
#include "peer/PeerLink.h"
#include "peer/PeerMessage.h"
#include "peer/PeerProtocol.h"

namespace {

// quilmctl's window title and display name.
constexpr char kCtlName[] = "quilmctl";

// The longest single wait: the clock must be read more often than the tick
// count wraps.
constexpr DWORD kLongestTurnMs = 3600 * 1000;

// The session of this process: one window, and the events it received.
struct SessionState {
  HWND ownWindow = nullptr;
  std::deque<CtlEvent> arrived;  // waiting for the serve loop
  uint64_t arrivals = 0;         // events numbered so far
  uint64_t firstAnswer = 0;      // the number of the first event after the command was taken
};
SessionState session;

LRESULT CALLBACK ctlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COPYDATA:
      return PeerLink::ReceiveCopyData(wParam, lParam);
    case PeerProtocol::MSG_NAME_QUERY:
      return PeerLink::AnswerNameQuery(wParam, lParam);
    case PeerProtocol::MSG_PEER_TEXT:
      return OnPeerText(wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// Events reach us as the "command" of a received message.
int onEvent(Value& element0, Value& element1) {
  CtlEvent event;
  event.named = element0.type == ValueType::Str;
  if (event.named) event.name = element0.toText();
  event.packed = PackMessage(element0, element1);
  event.at = CtlClock::now();
  event.order = session.arrivals++;
  session.arrived.push_back(std::move(event));
  return 0;
}

struct NameSearch {
  const std::string* name;
  bool found;
};

BOOL CALLBACK answersName(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<NameSearch*>(param);
  std::string name;
  if (window != session.ownWindow &&
      PeerLink::QueryName(window, PeerProtocol::QUERY_UNIQUE_NAME, name) &&
      std::strcmp(name.c_str(), search.name->c_str()) == 0)
    search.found = true;
  return search.found ? FALSE : TRUE;
}

bool nameAnsweredElsewhere(const std::string& uniqueName) {
  NameSearch search{&uniqueName, false};
  EnumWindows(answersName, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

BOOL CALLBACK collectPeer(HWND window, LPARAM param) {
  if (window != session.ownWindow && PeerLink::IsPeerWindow(window))
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

bool titledAsPlayer(HWND window) {
  char title[sizeof PeerProtocol::kPlayerTitle + 1] = {};
  GetWindowTextA(window, title, sizeof title);
  return std::strcmp(title, PeerProtocol::kPlayerTitle) == 0;
}

void serveFor(double seconds) { CtlSession::serve(nullptr, CtlClock::in(seconds)); }

}  // namespace

namespace CtlSession {

bool open(const std::string& uniqueName) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ctlWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = PeerProtocol::kWindowClass;
  if (!RegisterClassExA(&windowClass)) return false;
  session.ownWindow =
      CreateWindowExA(0, PeerProtocol::kWindowClass, kCtlName, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                      0, CW_USEDEFAULT, 0, nullptr, nullptr, instance, nullptr);
  if (!session.ownWindow) return false;
  PeerLink::Register(session.ownWindow, kCtlName, uniqueName, onEvent);
  return true;
}

void close() {
  if (session.ownWindow) DestroyWindow(session.ownWindow);
  session.ownWindow = nullptr;
}

HWND window() { return session.ownWindow; }

Found findPlayer() {
  std::vector<HWND> peers;
  EnumWindows(collectPeer, reinterpret_cast<LPARAM>(&peers));
  // The title only says where to look first: a query per window is slow
  // beside hung peers, and the player is nearly always titled so.
  std::stable_partition(peers.begin(), peers.end(), titledAsPlayer);
  Found found;
  for (HWND window : peers) {
    std::string name;
    if (PeerLink::QueryName(window, PeerProtocol::QUERY_UNIQUE_NAME, name)) {
      if (std::strcmp(name.c_str(), PeerProtocol::kPlayerUniqueName) == 0) {
        found.player = window;
        return found;
      }
    } else if (titledAsPlayer(window) && CtlSend::Probe(window) == CtlSend::Delivery::Denied) {
      found.denied = true;
    }
  }
  return found;
}

CtlSend::Delivery sendCommand(HWND player, const std::string& word, const std::string& argument) {
  return CtlSend::Text(player, session.ownWindow, PeerProtocol::COPY_MESSAGE,
                       CtlWireText::PackCommand(word, argument));
}

void acceptedNow() { session.firstAnswer = session.arrivals + PeerLink::WaitingTexts(); }

CtlSend::Delivery subscribe(HWND player, const std::string& uniqueName) {
  CtlNameLock lock(uniqueName);
  CtlSend::Delivery delivery = CtlSend::Delivery::Lost;
  for (int tries = 0; tries < kSubscribeTries; ++tries) {
    if (tries > 0) serveFor(kSubscribeRetrySeconds);
    delivery = sendCommand(player, "addeventlistener", uniqueName);
    if (delivery != CtlSend::Delivery::Refused || ConsoleStop::requested()) break;
  }
  return delivery;
}

void unsubscribe(HWND player, const std::string& uniqueName) {
  // The player keeps a name once however often it was added: while another
  // window answers this name (a `listen` beside our command, both under the
  // default name), the listener is still needed. We stop answering it
  // before we look, so that of two that end together the later one to look
  // finds the other gone and removes the name. The name's lock keeps a
  // quilmctl that starts under this name from adding it between our look
  // and our removal.
  CtlNameLock lock(uniqueName);
  PeerLink::Register(session.ownWindow, kCtlName, "", onEvent);
  if (nameAnsweredElsewhere(uniqueName)) return;
  for (int tries = 0; tries < kSubscribeTries; ++tries) {
    if (tries > 0) serveFor(kSubscribeRetrySeconds);
    if (sendCommand(player, "removeeventlistener", uniqueName) != CtlSend::Delivery::Refused) break;
  }
}

Served serve(const std::function<bool(const CtlEvent&)>& onEvent, uint64_t deadline) {
  HANDLE stop = ConsoleStop::event();
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    while (!session.arrived.empty()) {
      const CtlEvent event = std::move(session.arrived.front());
      session.arrived.pop_front();
      if (event.order < session.firstAnswer) continue;
      if (onEvent && onEvent(event)) return Served::Done;
    }
    if (ConsoleStop::requested()) return Served::Stopped;
    const uint64_t now = CtlClock::now();
    if (now >= deadline) return Served::TimeUp;
    const DWORD wait = static_cast<DWORD>(std::min<uint64_t>(deadline - now, kLongestTurnMs));
    MsgWaitForMultipleObjects(stop ? 1 : 0, stop ? &stop : nullptr, FALSE, wait, QS_ALLINPUT);
  }
}

}  // namespace CtlSession
