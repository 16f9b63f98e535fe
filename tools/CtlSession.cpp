// CtlSession: the window procedure routes the same three messages to the
// same handlers as the player's, so quilmctl speaks the protocol through
// the player's own transport and codec rather than a copy of them.
#include "CtlSession.h"

#include <algorithm>

#include "ConsoleStop.h"
#include "peer/PeerLink.h"
#include "peer/PeerMessage.h"
#include "peer/PeerProtocol.h"
#include "runtime/TickCount.h"

namespace {

// quilmctl's window title and display name.
constexpr char kCtlName[] = "quilmctl";

HWND ownWindow = nullptr;
std::vector<CtlEvent> received;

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
  event.at = TickCount::Now();
  received.push_back(std::move(event));
  return 0;
}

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
  ownWindow =
      CreateWindowExA(0, PeerProtocol::kWindowClass, kCtlName, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                      0, CW_USEDEFAULT, 0, nullptr, nullptr, instance, nullptr);
  if (!ownWindow) return false;
  PeerLink::Register(ownWindow, kCtlName, uniqueName, onEvent);
  return true;
}

void close() {
  if (ownWindow) DestroyWindow(ownWindow);
  ownWindow = nullptr;
}

HWND window() { return ownWindow; }

HWND findPlayer() { return FindWindowA(PeerProtocol::kWindowClass, PeerProtocol::kPlayerTitle); }

std::string packCommand(const std::string& word, const std::string& argument) {
  return PackMessage(Value(std::string_view(word)), Value(std::string_view(argument)));
}

bool sendCommand(HWND player, const std::string& word, const std::string& argument) {
  return player != nullptr &&
         PeerLink::SendText(player, PeerProtocol::COPY_MESSAGE, packCommand(word, argument)) == 1;
}

void subscribe(HWND player, const std::string& uniqueName) {
  sendCommand(player, "setuniquename", uniqueName);
  sendCommand(player, "seteventnotify", "true");
}

ULONGLONG deadlineIn(double seconds) {
  return TickCount::Now() + static_cast<ULONGLONG>(seconds * 1000);
}

bool serveUntil(const std::function<bool()>& done, ULONGLONG deadline) {
  HANDLE stop = ConsoleStop::event();
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    if (done && done()) return true;
    if (ConsoleStop::requested()) return false;
    const ULONGLONG now = TickCount::Now();
    if (now >= deadline) return false;
    // A single wait is bounded by DWORD milliseconds; a longer one is taken
    // in turns.
    const DWORD wait = static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, INFINITE - 1));
    MsgWaitForMultipleObjects(stop ? 1 : 0, stop ? &stop : nullptr, FALSE, wait, QS_ALLINPUT);
  }
}

std::vector<CtlEvent>& events() { return received; }

}  // namespace CtlSession
