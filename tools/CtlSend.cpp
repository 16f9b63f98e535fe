// CtlSend: the sends go without SMTO_BLOCK, so that the player's nested
// answer to a name query, or an event, is served while we wait, and are
// bounded by the peers' common timeout. The last error is read right after
// the send, before anything else can change it.
#include "CtlSend.h"

#include "CtlExitCodes.h"
#include "CtlSeams.h"
#include "peer/PeerProtocol.h"

namespace {

CtlSend::Delivery send(HWND to, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result) {
  result = 0;
  SetLastError(ERROR_SUCCESS);
  if (CtlSeamsInUse().send(to, message, wParam, lParam, SMTO_ABORTIFHUNG,
                           PeerProtocol::kSendTimeoutMs, &result) != 0)
    return CtlSend::Delivery::Taken;
  return GetLastError() == ERROR_ACCESS_DENIED ? CtlSend::Delivery::Denied
                                               : CtlSend::Delivery::Lost;
}

}  // namespace

namespace CtlSend {

Delivery Text(HWND to, HWND from, ULONG_PTR kind, const std::string& text) {
  std::string buffer(text.c_str(), text.size() + 1);  // the text and its NUL
  COPYDATASTRUCT data{kind, static_cast<DWORD>(buffer.size()), buffer.data()};
  DWORD_PTR result = 0;
  const Delivery delivery = send(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from),
                                 reinterpret_cast<LPARAM>(&data), result);
  if (delivery != Delivery::Taken) return delivery;
  return result == 1 ? Delivery::Taken : Delivery::Refused;
}

Delivery Probe(HWND window) {
  DWORD_PTR ignored = 0;
  return send(window, PeerProtocol::MSG_NAME_QUERY, 0, PeerProtocol::QUERY_UNIQUE_NAME, ignored);
}

Failure Explain(Delivery delivery, const std::string& what) {
  switch (delivery) {
    case Delivery::Taken:
      return {"", kExitSuccess};
    case Delivery::Refused:
      return {"Quilm Player refused " + what + ": it is busy (its inbox is full); try again",
              kExitNoOutcome};
    case Delivery::Denied:
      return {
          "Quilm Player runs with higher rights than quilmctl (elevated), so Windows drops "
          "what quilmctl sends it: start Quilm Player without elevation",
          kExitElevated};
    case Delivery::Lost:
      break;
  }
  return {"Quilm Player did not take " + what + ": it ended, or did not answer within " +
              std::to_string(PeerProtocol::kSendTimeoutMs / 1000) + " s",
          kExitNoOutcome};
}

}  // namespace CtlSend
