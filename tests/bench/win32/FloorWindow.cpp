// bench_floor.exe: the least that any program can do for an "execute" of a
// missing file, the floor under the player's command-to-event figure. A
// hidden window of the shared class (another title), made as the player
// makes its own on a COM thread as the player's, that for each received
// kind 3 text (the benchmark sends it only "execute") releases its sender
// and then makes exactly the player's calls:
// ShellExecuteA(window, "open", file, NULL, NULL, SW_SHOWNORMAL), one
// unique-name query to the sender, and the send of the event text the
// player sends for that shell result. No queue, no walk, no unpacking.
// Not a TestPeer (the tests' peer window): that one keeps, counts and
// hooks every text, work that would be measured here as the floor's.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>

#include "BenchSupport.h"
#include "HiddenWindowMain.h"
#include "PackedCommand.h"

namespace {

std::string answer;  // the last name text received: the sender's answer
bool answered = false;

// Only the shell results that the benchmark can meet have their name here;
// the benchmark checks the event name of every sample.
std::string eventName(INT_PTR result) {
  if (result > 32) return "ExecueSucceed";
  if (result == SE_ERR_FNF) return "ExecueErrorFileNotFound";
  if (result == SE_ERR_PNF) return "ExecueErrorPathNotFound";
  return "ExecueErrorUnexpectedResult" + std::to_string(result);
}

// The argument of a packed command: its last Str. Each field is its
// length in digits, a three-letter tag and that many bytes; an Array's
// bytes are its fields, so the walk steps into it.
std::string lastString(const std::string& packed) {
  const std::string prefix = "QlmPack:";
  if (packed.compare(0, prefix.size(), prefix) != 0) return "";
  std::string last;
  size_t at = prefix.size();
  while (at < packed.size()) {
    size_t length = 0, digits = at;
    while (digits < packed.size() && digits - at < 4 && packed[digits] >= '0' &&
           packed[digits] <= '9')
      length = length * 10 + (packed[digits++] - '0');
    if (digits == at || packed.size() - digits < 3) return "";
    const std::string tag = packed.substr(digits, 3);
    at = digits + 3;
    if (tag == "Ary") continue;
    if (packed.size() - at < length) return "";
    if (tag == "Str") last = packed.substr(at, length);
    at += length;
  }
  return last;
}

bool send(HWND target, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result) {
  return SendMessageTimeoutA(target, message, wParam, lParam, SMTO_ABORTIFHUNG,
                             PeerProtocol::kSendTimeoutMs, &result) != 0;
}

void execute(HWND window, HWND sender, const std::string& file) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteA(window, "open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  std::string event = packedEvent(eventName(result));
  answered = false;
  DWORD_PTR asked = 0;
  if (!send(sender, Bench::kNameQuery, reinterpret_cast<WPARAM>(window), Bench::kUniqueName,
            asked) ||
      asked == 0 || !answered || answer.empty())
    return;
  COPYDATASTRUCT data{PeerProtocol::COPY_MESSAGE, static_cast<DWORD>(event.size() + 1),
                      event.data()};
  DWORD_PTR taken = 0;
  send(sender, WM_COPYDATA, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&data),
       taken);
}

LRESULT answerQuery(HWND window, HWND asker, LPARAM which) {
  static char name[] = "bench_floor";
  if (which != Bench::kUniqueName) return 0;
  COPYDATASTRUCT data{PeerProtocol::COPY_UNIQUE_NAME, sizeof name, name};
  DWORD_PTR taken = 0;
  send(asker, WM_COPYDATA, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&data),
       taken);
  return 1;
}

LRESULT receive(HWND window, HWND sender, const COPYDATASTRUCT& in) {
  std::string text(static_cast<const char*>(in.lpData), in.cbData);
  if (!text.empty() && text.back() == '\0') text.pop_back();
  if (in.dwData == PeerProtocol::COPY_NAME || in.dwData == PeerProtocol::COPY_UNIQUE_NAME) {
    answer = text;
    answered = true;
    return 1;
  }
  if (in.dwData != PeerProtocol::COPY_MESSAGE) return 0;
  ReplyMessage(1);
  execute(window, sender, lastString(text));
  return 1;
}

LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case Bench::kNameQuery:
      return answerQuery(window, reinterpret_cast<HWND>(wParam), lParam);
    case WM_COPYDATA:
      return receive(window, reinterpret_cast<HWND>(wParam),
                     *reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  if (FAILED(CoInitialize(nullptr))) return 1;
  return Bench::runHiddenWindow(instance, Bench::kPeerClass, Bench::kFloorTitle, proc);
}
