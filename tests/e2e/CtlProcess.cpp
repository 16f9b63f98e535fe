// CtlProcess: both pipes are emptied on every pass of a wait, so a program
// that prints a lot never blocks on a full pipe.
#include "CtlProcess.h"

#include <algorithm>

#include "TestPeer.h"

namespace {

void drainPipe(HANDLE pipe, std::string& into) {
  DWORD available = 0;
  while (pipe && PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    char buffer[4096];
    DWORD got = 0;
    if (!ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) || got == 0) return;
    for (DWORD i = 0; i < got; ++i)
      if (buffer[i] != '\r') into += buffer[i];
  }
}

std::wstring wideOf(const std::string& ansi) {
  const int size = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
  std::wstring wide(size, L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide.data(), size);
  wide.resize(size - 1);
  return wide;
}

bool ended(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }

struct WindowSearch {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK findOwnedWindow(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<WindowSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char className[32] = {};
  GetClassNameA(window, className, sizeof className);
  if (owner == search.pid && std::string(className) == "Vek_Quilm_001") {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

CtlProcess::~CtlProcess() {
  if (info_.hProcess) {
    if (!ended(info_.hProcess)) TerminateProcess(info_.hProcess, 99);
    CloseHandle(info_.hProcess);
    CloseHandle(info_.hThread);
  }
  if (out_) CloseHandle(out_);
  if (err_) CloseHandle(err_);
}

bool CtlProcess::start(const std::string& args, const std::string& exe) {
  std::string commandLine = "\"";  // (GCC 12 warns falsely on "literal" + temporary)
  commandLine += exeFolder() + exe + "\" " + args;
  return launch(wideOf(commandLine));
}

bool CtlProcess::start(const std::wstring& args) {
  return launch(L"\"" + wideOf(exeFolder() + "quilmctl.exe") + L"\" " + args);
}

bool CtlProcess::launch(std::wstring commandLine) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE outWrite = nullptr, errWrite = nullptr;
  if (!CreatePipe(&out_, &outWrite, &inherit, 0)) return false;
  if (!CreatePipe(&err_, &errWrite, &inherit, 0)) return false;
  SetHandleInformation(out_, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(err_, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  const bool started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                      CREATE_NEW_CONSOLE, nullptr, nullptr, &startup, &info_) != 0;
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  return started;
}

void CtlProcess::drain() {
  drainPipe(out_, result_.out);
  drainPipe(err_, result_.err);
}

bool CtlProcess::waitForErr(const std::string& text, DWORD timeoutMs) {
  return pumpUntil(
             [&] {
               drain();
               return result_.err.find(text) != std::string::npos || ended(info_.hProcess);
             },
             timeoutMs) &&
         result_.err.find(text) != std::string::npos;
}

bool CtlProcess::waitForLines(size_t lines, DWORD timeoutMs) {
  auto enough = [&] {
    return static_cast<size_t>(std::count(result_.out.begin(), result_.out.end(), '\n')) >= lines;
  };
  return pumpUntil(
             [&] {
               drain();
               return enough() || ended(info_.hProcess);
             },
             timeoutMs) &&
         enough();
}

void CtlProcess::closeOutput() {
  drain();
  CloseHandle(out_);
  out_ = nullptr;
}

bool CtlProcess::signal(const char* what) {
  ProgramResult signalled;
  return runProgram("ctl_signal.exe", std::string(what) + " " + std::to_string(id()), signalled) &&
         signalled.exitCode == 0;
}

bool CtlProcess::finish(DWORD timeoutMs) {
  const bool done = pumpUntil(
      [&] {
        drain();
        return ended(info_.hProcess);
      },
      timeoutMs);
  drain();
  if (done) GetExitCodeProcess(info_.hProcess, &result_.exitCode);
  return done;
}

HWND CtlProcess::window() const {
  WindowSearch search{info_.dwProcessId, nullptr};
  EnumWindows(findOwnedWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}
