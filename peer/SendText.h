// PeerLink::SendText: one text to one window by WM_COPYDATA, naming our
// window as its sender, under the limits the deployed peers keep. Our
// answers to name queries and the walk's deliveries are sent this way.
#pragma once

#include <windows.h>

#include <string>

namespace PeerLink {

// 1 when the text was delivered; 0 when it is empty or too long, or the send
// failed or timed out. kind is the COPYDATASTRUCT's dwData.
int SendText(HWND target, ULONG_PTR kind, const std::string& text);

}  // namespace PeerLink
