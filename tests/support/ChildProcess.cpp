// ChildProcess: the pipes' read ends stay in the test and are not
// inherited, so the child holds the only write ends and its end is seen as
// the end of its output.
#include "ChildProcess.h"

#include "PumpUntil.h"

namespace {

// Reads whatever the pipe holds without blocking.
void drainPipe(HANDLE pipe, std::string& into, bool dropCarriageReturns) {
  DWORD available = 0;
  // ReadFile would wait on an empty pipe, so each read is made only after a peek has seen bytes. A
  // null pipe, or one whose peek fails, ends the loop.
  while (pipe && PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    char buffer[4096];
    DWORD got = 0;
    if (!ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) || got == 0) return;
    for (DWORD i = 0; i < got; ++i)
      if (!dropCarriageReturns || buffer[i] != '\r') into += buffer[i];
  }
}

// A pipe whose read end only this process holds; false when it failed.
bool makePipe(HANDLE& read, HANDLE& write) {
  // This makes both ends inheritable, which the child needs for the write end; the read end has
  // the flag taken away again below.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  if (!CreatePipe(&read, &write, &inherit, 0)) return false;
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  return true;
}

// An ANSI text (the tests' command lines) in UTF-16.
std::wstring wideOf(const std::string& ansi) {
  // Length -1 makes the count include the ending NUL: "ab" gives 3, and the resize below cuts it
  // back to 2.
  const int size = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
  std::wstring wide(size, L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide.data(), size);
  wide.resize(size - 1);
  return wide;
}

void closeHandle(HANDLE& handle) {
  if (handle) CloseHandle(handle);
  handle = nullptr;
}

}  // namespace

ChildProcess::~ChildProcess() { release(); }

// The kill must come first, since it still drains the pipes and uses the process handle. Clearing
// info_ and result_ lets start() use the same object again with no output left from the last
// child.
void ChildProcess::release() {
  if (running()) kill();
  closeHandle(info_.hProcess);
  closeHandle(info_.hThread);
  info_ = {};
  closeHandle(out_);
  closeHandle(err_);
  result_ = {};
}

bool ChildProcess::start(const std::string& exe, const std::string& args,
                         const ChildOptions& options) {
  return start(exe, wideOf(args), options);
}

bool ChildProcess::start(const std::string& exe, const std::wstring& args,
                         const ChildOptions& options) {
  release();
  dropCarriageReturns_ = options.dropCarriageReturns;
  std::wstring commandLine = L"\"" + wideOf(exeFolder() + exe) + L"\"";
  if (!args.empty()) commandLine += L" " + args;

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::wstring desktop = options.desktop ? wideOf(options.desktop) : L"";
  if (options.desktop) startup.lpDesktop = desktop.data();
  HANDLE outWrite = nullptr, errWrite = nullptr;
  if (options.capture) {
    if (!makePipe(out_, outWrite)) return false;
    if (!options.errIntoOut && !makePipe(err_, errWrite)) {
      CloseHandle(outWrite);
      return false;
    }
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = options.newConsole ? nullptr : GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outWrite;
    startup.hStdError = options.errIntoOut ? outWrite : errWrite;
  }
  const bool started =
      CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, options.capture ? TRUE : FALSE,
                     (options.newConsole ? CREATE_NEW_CONSOLE : 0) |
                         (options.debugged ? DEBUG_ONLY_THIS_PROCESS : 0),
                     nullptr, nullptr, &startup,
                     &info_) != 0;
  closeHandle(outWrite);
  closeHandle(errWrite);
  if (!started) info_ = {};
  return started;
}

bool ChildProcess::running() const {
  // A wait of zero only asks: the handle is signalled once the process has ended, so a timeout
  // means that it still runs.
  return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

void ChildProcess::drain() {
  drainPipe(out_, result_.out, dropCarriageReturns_);
  drainPipe(err_, result_.err, dropCarriageReturns_);
}

// Each pass drains before it asks done(), so done() can look at the newest output in result(). It
// is asked once more after the last drain, so it must bear being called again after it has held.
bool ChildProcess::waitFor(const std::function<bool()>& done, DWORD timeoutMs) {
  pumpUntil(
      [&] {
        drain();
        return done() || !running();
      },
      timeoutMs);
  drain();  // what it wrote just before it ended
  return done();
}

bool ChildProcess::finish(DWORD timeoutMs) {
  if (!info_.hProcess) return false;
  const bool ended = pumpUntil(
      [&] {
        drain();
        return !running();
      },
      timeoutMs);
  drain();
  // Taken only after a real end; on a timeout the exit code in result() stays as it was.
  if (ended) GetExitCodeProcess(info_.hProcess, &result_.exitCode);
  return ended;
}

void ChildProcess::kill() {
  if (!info_.hProcess) return;
  TerminateProcess(info_.hProcess, 99);
  // TerminateProcess returns before the process is gone, so the wait is needed before the last
  // output and the exit code are read.
  WaitForSingleObject(info_.hProcess, 10000);
  drain();
  GetExitCodeProcess(info_.hProcess, &result_.exitCode);
}

// What was already written is kept in result(). Later drains find a null handle and skip stdout.
void ChildProcess::closeOutput() {
  drain();
  closeHandle(out_);
}

bool runProgram(const std::string& exe, const std::string& args, ProgramResult& result,
                DWORD timeoutMs) {
  ChildProcess child;
  if (!child.start(exe, args)) return false;
  const bool ended = child.finish(timeoutMs);
  if (!ended) child.kill();
  // Copied after a timeout too, so the caller can still see the output up to the forced end; only
  // a failed start leaves result untouched.
  result = child.result();
  return ended;
}

std::string exeFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of("\\/") + 1);
}
