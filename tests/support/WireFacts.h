// The wire facts the Windows tests rely on, written out from the rules every
// Quilm peer follows rather than taken from the player's headers, so that a
// renamed class or renumbered message in the player fails the tests instead
// of moving with them. wire_facts_test holds them against the player's own.
#pragma once

#include <windows.h>

namespace WireFacts {

// Every Quilm peer window is of this class; the player is the one of them
// with this title, and answers the unique-name query with this name.
inline constexpr char kPeerClass[] = "Vek_Quilm_001";
inline constexpr char kPlayerTitle[] = "Quilm Player";
inline constexpr char kPlayerUniqueName[] = "kesto_quilm_player";

// The name query (wParam: the asker's window, lParam: which name) and the
// player's note to itself that a text has arrived.
inline constexpr UINT kNameQuery = WM_USER + 7;
inline constexpr UINT kPeerText = WM_USER + 8;
inline constexpr LPARAM kQueryName = 1;
inline constexpr LPARAM kQueryUniqueName = 2;

// WM_COMMAND id of the tray menu's "Exit", which peers post to end the player.
inline constexpr WPARAM kExitCommand = 106;

}  // namespace WireFacts
