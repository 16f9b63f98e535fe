// DesktopName, from the thread desktop's user object.
#include "peer/DesktopName.h"

#include <windows.h>

namespace PeerProtocol {

std::string DesktopName() {
  char desktop[256] = {};
  DWORD needed = 0;
  if (!GetUserObjectInformationA(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, desktop,
                                 sizeof desktop - 1, &needed))
    desktop[0] = '\0';
  return desktop;
}

}  // namespace PeerProtocol
