// StrayChatter: a STATIC window that names itself in every text, with a
// pause of 0 to 3 ms between texts, in a seeded order.
#include "StrayChatter.h"

#include <windows.h>

#include <atomic>
#include <random>
#include <thread>

#include "WireFacts.h"

namespace {

std::atomic<bool> stopping{false};
std::thread chatter;
int sent = 0;

void chat(std::string peerName) {
  HWND own =
      CreateWindowExA(0, "STATIC", "stray", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  HWND player = FindWindowA(WireFacts::kPeerClass, WireFacts::kPlayerTitle);
  std::mt19937 random(23);
  while (!stopping) {
    const ULONG_PTR kind = 1 + random() % 2;
    const std::string text =
        random() % 8 == 0 ? peerName : "stray_" + std::to_string(random() % 1000);
    COPYDATASTRUCT data{kind, static_cast<DWORD>(text.size() + 1), const_cast<char*>(text.c_str())};
    SendMessageTimeoutA(player, WM_COPYDATA, reinterpret_cast<WPARAM>(own),
                        reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000, nullptr);
    ++sent;
    Sleep(random() % 4);  // the chatter's own pace
  }
  DestroyWindow(own);
}

}  // namespace

namespace StrayChatter {

void start(const std::string& peerName) { chatter = std::thread(chat, peerName); }

int stop() {
  stopping = true;
  if (chatter.joinable()) chatter.join();
  return sent;
}

}  // namespace StrayChatter
