// PlayerProcess: process control for the end-to-end tests.
#include "PlayerProcess.h"

#include "TestPeer.h"
#include "WindowFinder.h"
#include "WireFacts.h"

// The child ends with this object (ChildProcess does it).
PlayerProcess::~PlayerProcess() = default;

// The window of an earlier child is forgotten, so that exit() can't post to it. The new child
// keeps the test's own stdout and stderr.
bool PlayerProcess::start(const std::string& exe, const std::string& args) {
  window_ = nullptr;
  return child_.start(exe, args, {.capture = false});
}

HWND findPlayerWindow() { return FindWindowA(WireFacts::kPeerClass, WireFacts::kPlayerTitle); }

// Waits first until no player window is left on the desktop, from whichever process. The timeout
// covers that wait alone; waitForWindow() then runs with its own default.
HWND PlayerProcess::startAlone(DWORD timeoutMs) {
  if (!pumpUntil([] { return findPlayerWindow() == nullptr; }, timeoutMs)) return nullptr;
  if (!start()) return nullptr;
  return waitForWindow();
}

HWND PlayerProcess::waitForWindow(DWORD timeoutMs) {
  child_.waitFor(
      [&] {
        // The search is limited to this child's process id, so another player's window with the
        // same class and title is not taken. The wait also stops when the child ends, and then the
        // result may be null.
        window_ = findWindow(
            {.cls = WireFacts::kPeerClass, .title = WireFacts::kPlayerTitle, .process = id()});
        return window_ != nullptr;
      },
      timeoutMs);
  return window_;
}

bool PlayerProcess::running() const { return child_.running(); }

bool PlayerProcess::waitExit(DWORD& exitCode, DWORD timeoutMs) {
  if (!child_.finish(timeoutMs)) return false;
  exitCode = child_.result().exitCode;
  return true;
}

bool PlayerProcess::exit(DWORD& exitCode, DWORD timeoutMs) {
  // Posted, so the test doesn't block while the player handles the command. If no window was
  // found, nothing is posted and this only waits for the child to end by itself.
  if (window_) PostMessageA(window_, WM_COMMAND, WireFacts::kExitCommand, 0);
  return waitExit(exitCode, timeoutMs);
}

void PlayerProcess::kill() { child_.kill(); }

bool runCollectingDebugText(const std::string& exe, DWORD& exitCode,
                            std::vector<std::string>& texts, DWORD timeoutMs) {
  ChildProcess child;
  if (!child.start(exe, "", {.capture = false, .debugged = true})) return false;
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  bool ended = false;
  while (!ended && GetTickCount64() < deadline) {
    DEBUG_EVENT event;
    if (!WaitForDebugEvent(&event, 200)) continue;
    DWORD status = DBG_CONTINUE;
    switch (event.dwDebugEventCode) {
      case OUTPUT_DEBUG_STRING_EVENT: {
        const auto& info = event.u.DebugString;
        std::string text(info.nDebugStringLength, '\0');
        SIZE_T got = 0;
        ReadProcessMemory(child.process(), info.lpDebugStringData, text.data(), text.size(), &got);
        text.resize(got);
        while (!text.empty() && text.back() == '\0') text.pop_back();
        texts.push_back(text);
        break;
      }
      case EXCEPTION_DEBUG_EVENT:
        // The loader's first breakpoint is ours to pass; any other exception
        // goes back to the program.
        if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
          status = DBG_EXCEPTION_NOT_HANDLED;
        break;
      case CREATE_PROCESS_DEBUG_EVENT:
        CloseHandle(event.u.CreateProcessInfo.hFile);
        break;
      case LOAD_DLL_DEBUG_EVENT:
        CloseHandle(event.u.LoadDll.hFile);
        break;
      case EXIT_PROCESS_DEBUG_EVENT:
        exitCode = event.u.ExitProcess.dwExitCode;
        ended = true;
        break;
    }
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
  }
  // A debuggee that did not end is let go before it is ended (ChildProcess
  // does that), so that its end needs no more of our debug loop.
  if (!ended) DebugActiveProcessStop(child.id());
  return ended;
}
