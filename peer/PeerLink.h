// PeerLink: the text-level transport between this program and Quilm
// windows. It answers name queries, receives texts by WM_COPYDATA, and
// delivers a text to every peer window whose unique name matches. Received
// message texts wait in a bounded queue owned here; MSG_PEER_TEXT only says
// that the queue is not empty, so a foreign MSG_PEER_TEXT carries nothing.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

struct Value;

// Receives the command and argument elements of each received message.
using CommandCallback = int (*)(Value& command, Value& argument);

namespace PeerLink {

void Register(HWND window, const std::string& ownName, const std::string& ownUniqueName,
              CommandCallback callback);
int IsPeerWindow(HWND window);
// 1 when the text was delivered; 0 when it is empty or too long, or the send
// failed or timed out.
int SendText(HWND target, ULONG_PTR kind, const std::string& text);
int AnswerNameQuery(WPARAM wParam, LPARAM lParam);
int ReceiveCopyData(WPARAM wParam, LPARAM lParam);
// Sends text to every other peer window that answers uniqueName, once each;
// the window that took the last event is asked first.
void SendToUniqueName(const std::string& text, const std::string& uniqueName);
// Sends text to every other peer window whose unique name equals any of
// names, once each (one name query per window); the same walk as above.
void SendToUniqueNames(const std::string& text, const std::vector<std::string>& names);

// The most received message texts that may wait, and the most bytes they
// may hold together; a text past either is refused with 0, so that its
// sender learns it was not taken. Generous: 2,000 commands of the usual
// length, all waiting at once, fit in both.
inline constexpr size_t kMaxWaitingTexts = 4096;
inline constexpr size_t kMaxWaitingBytes = 256 * 1024;

// How the wake-up MSG_PEER_TEXT is posted; replaced by tests to make a post
// fail, as it does on Windows once the thread's posted-message quota is full.
using PostMessageFn = BOOL(WINAPI*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// nullptr restores PostMessageA.
void SetPostMessage(PostMessageFn post);

// Takes the oldest received message text; false when none waits.
bool TakeText(std::string& text);
size_t WaitingTexts();
// A MSG_PEER_TEXT was handled: the texts it announced are being served, and
// the next one to arrive needs a wake-up of its own.
void SignalConsumed();
// Posts the wake-up when texts wait and none is pending; it counts as
// pending only when the post succeeded.
void SignalWaitingTexts();
// Texts wait that no queued wake-up announces (its post failed): no wait
// for window input would report them.
bool TextsWaitUnsignalled();
CommandCallback commandCallback();

// Asks a window for one of its names (QUERY_NAME or QUERY_UNIQUE_NAME);
// false when it refused, hung or is not a peer. Uses this program's window
// as the reply address, so the answer arrives through ReceiveCopyData while
// the query waits, into a slot of this query's own (queries nest). A name
// text counts for the query of the window it names, or for the innermost
// one when it names no window; never when it names a live window of another
// thread, and never when it comes from a window whose query timed out.
bool QueryName(HWND window, LPARAM which, std::string& name);

}  // namespace PeerLink
