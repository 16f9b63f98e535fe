// HelperProcess: e2e_peer.exe as a ChildProcess, its stderr on the stdout
// pipe so that its lines come in the order it wrote them, its lines read
// without their carriage returns.
#include "HelperProcess.h"

#include "WindowFinder.h"
#include "WireFacts.h"

NamedEvent::NamedEvent(const std::string& purpose)
    : name_("quilm-e2e-" + purpose + "-" + std::to_string(GetCurrentProcessId())),
      handle_(CreateEventA(nullptr, TRUE, FALSE, name_.c_str())) {}

NamedEvent::~NamedEvent() { CloseHandle(handle_); }

HelperProcess::~HelperProcess() = default;

bool HelperProcess::start(const std::string& args, DWORD timeoutMs) {
  if (!child_.start("e2e_peer.exe", args, {.errIntoOut = true, .dropCarriageReturns = true}))
    return false;
  const std::string title = "e2e-peer-" + std::to_string(child_.id());
  return child_.waitFor(
      [&] {
        window_ = findWindow({.cls = WireFacts::kPeerClass, .title = title.c_str()});
        return window_ != nullptr;
      },
      timeoutMs);
}

bool HelperProcess::finish(DWORD timeoutMs) { return child_.finish(timeoutMs); }

std::string HelperProcess::value(const std::string& key) const {
  const std::string& out = result().out;
  for (size_t line = 0; line < out.size();) {
    size_t end = out.find('\n', line);
    if (end == std::string::npos) end = out.size();
    std::string text = out.substr(line, end - line);
    if (text.rfind(key + " ", 0) == 0) return text.substr(key.size() + 1);
    if (text == key) return "";
    line = end + 1;
  }
  return "<no " + key + " line>";
}
