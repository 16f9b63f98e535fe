// The wire vocabulary shared with every Quilm window: the class name, the
// player's names, the message numbers and the WM_COPYDATA kinds. These are
// fixed by the peers already deployed; never rename or renumber them.
#pragma once

#include <windows.h>

namespace PeerProtocol {

inline constexpr char kWindowClass[] = "Vek_Quilm_001";
inline constexpr int kWindowClassLength = 13;

// The player's identity as a peer. Its window title is also its display
// name and tray tip; a running player is found by class and title together.
inline constexpr char kPlayerTitle[] = "Quilm Player";
inline constexpr char kPlayerUniqueName[] = "kesto_quilm_player";

inline constexpr UINT MSG_NAME_QUERY = WM_USER + 7;  // 1031
inline constexpr UINT MSG_PEER_TEXT = WM_USER + 8;   // 1032, only ever posted to ourselves

// lParam of MSG_NAME_QUERY, and the kind of its answer.
inline constexpr LPARAM QUERY_NAME = 1;
inline constexpr LPARAM QUERY_UNIQUE_NAME = 2;

// dwData kinds of WM_COPYDATA.
inline constexpr ULONG_PTR COPY_NAME = 1;
inline constexpr ULONG_PTR COPY_UNIQUE_NAME = 2;
inline constexpr ULONG_PTR COPY_MESSAGE = 3;
inline constexpr ULONG_PTR COPY_MESSAGE_2 = 4;

// Deployed peers refuse a text of 128 bytes or more, so we send at most 127
// (text and NUL); we accept up to 128 from peers that count the limit the
// other way (127 text bytes and the NUL).
inline constexpr DWORD kMaxSendBytes = 127;
inline constexpr DWORD kMaxReceiveBytes = 128;

// A peer that does not return within this time is taken as refusing.
inline constexpr UINT kSendTimeoutMs = 5000;

}  // namespace PeerProtocol
