// The benchmarks' own peer windows (TestPeers): top-level windows of the shared class
// in the benchmark process that answer unique-name queries, count the
// texts they receive and note when the last one came. One of them receives
// the player's events; the others are the crowd that every delivery walks.
#pragma once

#include <windows.h>

#include <string>

namespace BenchPeer {

HWND create(const std::string& uniqueName);
void destroy(HWND window);
// Texts of kind 3 or 4 received by any of this process's peer windows.
int received();
const std::string& lastText();  // without its NUL
// Name texts (kind 1 or 2) received: the answers to our own queries.
int answers();
// Name queries received by all of them, and how many there are.
int queries();
int windows();
// Sends text and its NUL as kind 3, as peers do; false when not taken.
bool sendText(HWND from, HWND target, const std::string& text);

}  // namespace BenchPeer
