// MessageFilter::LetThrough through the filter calls of this Windows.
#include "app/MessageFilter.h"

#include "app/AppSeams.h"

namespace MessageFilter {

bool LetThrough(HWND window, UINT message) {
  if (message == 0) return false;
  const AppSeams& seams = theAppSeams;
  // The window's own filter leaves the process's closed for any other window.
  if (seams.filterForWindow != nullptr)
    return seams.filterForWindow(window, message, kAllowForWindow, nullptr) != FALSE;
  if (seams.filterForProcess != nullptr)
    return seams.filterForProcess(message, kAddForProcess) != FALSE;
  return false;
}

}  // namespace MessageFilter
