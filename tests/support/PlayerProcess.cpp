// PlayerProcess: process control for the end-to-end tests.
#include "PlayerProcess.h"

#include "TestPeer.h"

PlayerProcess::~PlayerProcess() {
  if (running()) kill();
  if (info_.hProcess) CloseHandle(info_.hProcess);
  if (info_.hThread) CloseHandle(info_.hThread);
}

bool PlayerProcess::start(const std::string& exe, const std::string& args) {
  std::string commandLine = "\"" + exeFolder() + exe + "\"";
  if (!args.empty()) commandLine += " " + args;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  return CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info_) != 0;
}

HWND findPlayerWindow() { return FindWindowA("Vek_Quilm_001", "Quilm Player"); }

HWND PlayerProcess::startAlone(DWORD timeoutMs) {
  if (!pumpUntil([] { return findPlayerWindow() == nullptr; }, timeoutMs)) return nullptr;
  if (!start()) return nullptr;
  return waitForWindow();
}

HWND PlayerProcess::waitForWindow(DWORD timeoutMs) {
  pumpUntil(
      [&] {
        HWND found = findPlayerWindow();
        DWORD owner = 0;
        if (found) GetWindowThreadProcessId(found, &owner);
        if (owner == info_.dwProcessId) window_ = found;
        return window_ != nullptr || !running();
      },
      timeoutMs);
  return window_;
}

bool PlayerProcess::running() const {
  return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

bool PlayerProcess::waitExit(DWORD& exitCode, DWORD timeoutMs) {
  if (!info_.hProcess) return false;
  if (!pumpUntil([&] { return !running(); }, timeoutMs)) return false;
  return GetExitCodeProcess(info_.hProcess, &exitCode) != 0;
}

bool PlayerProcess::exit(DWORD& exitCode, DWORD timeoutMs) {
  if (window_) PostMessageA(window_, WM_COMMAND, 106, 0);
  return waitExit(exitCode, timeoutMs);
}

void PlayerProcess::kill() {
  TerminateProcess(info_.hProcess, 99);
  WaitForSingleObject(info_.hProcess, 10000);
}

bool runCollectingDebugText(const std::string& exe, DWORD& exitCode,
                            std::vector<std::string>& texts, DWORD timeoutMs) {
  std::string commandLine = "\"" + exeFolder() + exe + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS,
                      nullptr, nullptr, &startup, &info))
    return false;
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  bool ended = false;
  while (!ended && GetTickCount64() < deadline) {
    DEBUG_EVENT event;
    if (!WaitForDebugEvent(&event, 200)) continue;
    DWORD status = DBG_CONTINUE;
    switch (event.dwDebugEventCode) {
      case OUTPUT_DEBUG_STRING_EVENT: {
        const auto& info2 = event.u.DebugString;
        std::string text(info2.nDebugStringLength, '\0');
        SIZE_T got = 0;
        ReadProcessMemory(info.hProcess, info2.lpDebugStringData, text.data(), text.size(), &got);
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
  if (!ended) TerminateProcess(info.hProcess, 99);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  return ended;
}

namespace {

// Reads whatever the pipe holds without blocking.
void drainPipe(HANDLE pipe, std::string& into) {
  DWORD available = 0;
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    char buffer[4096];
    DWORD got = 0;
    if (!ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) || got == 0) return;
    into.append(buffer, got);
  }
}

}  // namespace

bool runProgram(const std::string& exe, const std::string& args, ProgramResult& result,
                DWORD timeoutMs) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  CreatePipe(&outRead, &outWrite, &inherit, 0);
  CreatePipe(&errRead, &errWrite, &inherit, 0);
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  std::string commandLine = "\"" + exeFolder() + exe + "\" " + args;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION info{};
  const bool started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &info) != 0;
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  bool ended = false;
  if (started) {
    ended = pumpUntil(
        [&] {
          drainPipe(outRead, result.out);
          drainPipe(errRead, result.err);
          return WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0;
        },
        timeoutMs);
    drainPipe(outRead, result.out);
    drainPipe(errRead, result.err);
    if (!ended) TerminateProcess(info.hProcess, 99);
    GetExitCodeProcess(info.hProcess, &result.exitCode);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
  }
  CloseHandle(outRead);
  CloseHandle(errRead);
  return ended;
}
