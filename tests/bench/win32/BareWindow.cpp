// bench_bare.exe: the baseline for the player's figures. A hidden window
// made exactly as the player makes its own, of a class of its own, sitting
// in GetMessage; it answers a unique-name query as a peer does and sends a
// kind 3 text straight back to its sender (after releasing the sender, as
// the player does), which is the bare cost of a command and its answer.
// Not a TestPeer (the tests' peer window), for the floor's reason: no work
// per text beyond the send back.
#include <windows.h>

#include <string>

#include "BenchSupport.h"
#include "HiddenWindowMain.h"

namespace {

LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case Bench::kNameQuery: {
      static char name[] = "bench_bare";
      if (lParam != Bench::kUniqueName) return 0;
      COPYDATASTRUCT data{2, sizeof name, name};
      SendMessageTimeoutA(reinterpret_cast<HWND>(wParam), WM_COPYDATA,
                          reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&data),
                          SMTO_ABORTIFHUNG, 5000, nullptr);
      return 1;
    }
    case WM_COPYDATA: {
      const auto& in = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      if (in.dwData != 3) return 0;
      std::string text(static_cast<const char*>(in.lpData), in.cbData);
      ReplyMessage(1);
      COPYDATASTRUCT out{3, static_cast<DWORD>(text.size()), text.data()};
      SendMessageTimeoutA(reinterpret_cast<HWND>(wParam), WM_COPYDATA,
                          reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&out),
                          SMTO_ABORTIFHUNG, 5000, nullptr);
      return 1;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return Bench::runHiddenWindow(instance, Bench::kBareClass, Bench::kBareTitle, proc);
}
