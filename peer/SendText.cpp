// PeerLink::SendText: the text and its terminating NUL, bounded by
// kMaxSendBytes, sent through SendBounded with our window as wParam.
#include "peer/SendText.h"

#include "peer/BoundedSend.h"
#include "peer/PeerProtocol.h"
#include "peer/PeerState.h"

namespace PeerLink {

int SendText(HWND target, ULONG_PTR kind, const std::string& text) {
  if (text.empty()) return 0;
  const DWORD n = static_cast<DWORD>(text.size()) + 1;
  if (n > PeerProtocol::kMaxSendBytes) return 0;
  std::string buffer(text.c_str(), n);  // the text and its terminating NUL
  COPYDATASTRUCT data{kind, n, buffer.data()};
  DWORD_PTR ignored;
  // The receiver's result is not looked at; a send that failed or timed out is.
  return SendBounded(target, WM_COPYDATA, reinterpret_cast<WPARAM>(ThePeerState().ownWindow),
                     reinterpret_cast<LPARAM>(&data), ignored)
             ? 1
             : 0;
}

}  // namespace PeerLink
