// MessageFilter::LetThrough and the filter calls of this Windows.
#include "app/MessageFilter.h"

#include "app/SystemFunction.h"

namespace MessageFilter {

Seams DefaultSeams() {
  return Seams{
      SystemFunction<decltype(Seams::changeForWindow)>("user32.dll", "ChangeWindowMessageFilterEx"),
      SystemFunction<decltype(Seams::changeForProcess)>("user32.dll", "ChangeWindowMessageFilter")};
}

Seams seams = DefaultSeams();

bool LetThrough(HWND window, UINT message) {
  if (message == 0) return false;
  // The window's own filter leaves the process's closed for any other window.
  if (seams.changeForWindow != nullptr)
    return seams.changeForWindow(window, message, kAllowForWindow, nullptr) != FALSE;
  if (seams.changeForProcess != nullptr)
    return seams.changeForProcess(message, kAddForProcess) != FALSE;
  return false;
}

}  // namespace MessageFilter
