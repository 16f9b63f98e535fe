// HelperProcess: the helper's output goes to a pipe that is emptied on every
// pass of the wait, so a helper that prints a lot never blocks on a full pipe.
#include "HelperProcess.h"

#include "TestPeer.h"

// Launches a helper, takes its window's appearance as the sign that it is ready, and later looks
// up answers by key in its captured output.
NamedEvent::NamedEvent(const std::string& purpose)
    : name_("quilm-e2e-" + purpose + "-" + std::to_string(GetCurrentProcessId())),
      handle_(CreateEventA(nullptr, TRUE, FALSE, name_.c_str())) {}

NamedEvent::~NamedEvent() { CloseHandle(handle_); }

HelperProcess::~HelperProcess() {
  if (info_.hProcess) {
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT)
      TerminateProcess(info_.hProcess, 99);
    CloseHandle(info_.hProcess);
    CloseHandle(info_.hThread);
  }
  if (out_) CloseHandle(out_);
}

bool HelperProcess::start(const std::string& args, DWORD timeoutMs) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE outWrite = nullptr;
  if (!CreatePipe(&out_, &outWrite, &inherit, 0)) return false;
  SetHandleInformation(out_, HANDLE_FLAG_INHERIT, 0);
  std::string commandLine = exeFolder();  // (GCC 12 warns falsely on "literal" + temporary)
  commandLine.insert(0, 1, '"');
  commandLine += "e2e_peer.exe\" " + args;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outWrite;
  startup.hStdError = outWrite;
  const bool started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &info_) != 0;
  CloseHandle(outWrite);
  if (!started) return false;
  const std::string title = "e2e-peer-" + std::to_string(info_.dwProcessId);
  pumpUntil(
      [&] {
        drain();
        window_ = FindWindowA("Vek_Quilm_001", title.c_str());
        return window_ != nullptr || WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0;
      },
      timeoutMs);
  return window_ != nullptr;
}

void HelperProcess::drain() {
  DWORD available = 0;
  while (out_ && PeekNamedPipe(out_, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    char buffer[4096];
    DWORD got = 0;
    if (!ReadFile(out_, buffer, sizeof buffer, &got, nullptr) || got == 0) return;
    result_.out.append(buffer, got);
  }
}

bool HelperProcess::finish(DWORD timeoutMs) {
  if (!info_.hProcess) return false;
  const bool ended = pumpUntil(
      [&] {
        drain();
        return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0;
      },
      timeoutMs);
  drain();
  if (ended) GetExitCodeProcess(info_.hProcess, &result_.exitCode);
  return ended;
}

std::string HelperProcess::value(const std::string& key) const {
  const std::string& out = result_.out;
  for (size_t line = 0; line < out.size();) {
    size_t end = out.find('\n', line);
    if (end == std::string::npos) end = out.size();
    std::string text = out.substr(line, end - line);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.rfind(key + " ", 0) == 0) return text.substr(key.size() + 1);
    if (text == key) return "";
    line = end + 1;
  }
  return "<no " + key + " line>";
}
