// CtlProcess: quilmctl as a ChildProcess in a console of its own, its output
// kept without the carriage returns of the console's line ends.
#include "CtlProcess.h"

#include <algorithm>

#include "WindowFinder.h"
#include "WireFacts.h"

namespace {

// A console of its own, as a person starts it; lines compared without CR.
constexpr ChildOptions kOptions{.newConsole = true, .dropCarriageReturns = true};

}  // namespace

CtlProcess::~CtlProcess() = default;

bool CtlProcess::start(const std::string& args, const std::string& exe) {
  return child_.start(exe, args, kOptions);
}

bool CtlProcess::start(const std::wstring& args) {
  return child_.start("quilmctl.exe", args, kOptions);
}

bool CtlProcess::waitForErr(const std::string& text, DWORD timeoutMs) {
  return child_.waitFor([&] { return result().err.find(text) != std::string::npos; }, timeoutMs);
}

bool CtlProcess::waitForLines(size_t lines, DWORD timeoutMs) {
  return child_.waitFor(
      [&] {
        const std::string& out = result().out;
        return static_cast<size_t>(std::count(out.begin(), out.end(), '\n')) >= lines;
      },
      timeoutMs);
}

void CtlProcess::closeOutput() { child_.closeOutput(); }

bool CtlProcess::signal(const char* what) {
  ProgramResult signalled;
  return runProgram("ctl_signal.exe", std::string(what) + " " + std::to_string(id()), signalled) &&
         signalled.exitCode == 0;
}

bool CtlProcess::finish(DWORD timeoutMs) { return child_.finish(timeoutMs); }

HWND CtlProcess::window() const {
  return findWindow({.cls = WireFacts::kPeerClass, .process = id()});
}
