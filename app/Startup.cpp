// Start-up of the resident process: PlayerApp::Run, InitApplication and
// InitInstance: COM, the single-instance test, the hidden window and the
// fixed order in which the other pieces are hooked in. Failures leave a
// debug-output text and an exit code, never a box.
#include "app/PlayerApp.h"

#include "app/AppSeams.h"
#include "app/CommandDispatcher.h"
#include "app/MediaController.h"
#include "app/SingleInstance.h"
#include "peer/PeerLink.h"
#include "peer/PeerProtocol.h"

int PlayerApp::Run(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // A single-threaded apartment without OLE1's DDE, as the shell asks of
  // ShellExecuteA's callers. S_FALSE (already initialised on this thread)
  // counts as success.
  if (FAILED(theAppSeams.comInitialize(nullptr, kComModel))) return -1;
  if (!InitApplication(instance)) {
    OutputDebugStringA("Could not initialize application\n");
    return 0;
  }
  if (!InitInstance(instance)) {
    OutputDebugStringA("Could not initialize instance\n");
    return 0;
  }
  return MainLoop();
}

int PlayerApp::InitApplication(HINSTANCE instance) {
  // Between its look for a window and the window it makes, a start could
  // miss another start at the same moment; the mutex is made and tested in
  // one step.
  if (!SingleInstance::Acquire()) return 0;
  // Quilm's own windows share the class but not the title, so they do not
  // count as a running instance.
  if (FindWindowA(PeerProtocol::kWindowClass, PeerProtocol::kPlayerTitle) != nullptr) return 0;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = PlayerWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = PeerProtocol::kWindowClass;
  return RegisterClassExA(&windowClass);
}

int PlayerApp::InitInstance(HINSTANCE instance) {
  this->instance = instance;
  window = CreateWindowExA(0, PeerProtocol::kWindowClass, PeerProtocol::kPlayerTitle,
                           WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr,
                           nullptr, instance, nullptr);
  if (window == nullptr) {
    OutputDebugStringA("Could not create window\n");
    return 0;
  }
  AddTrayIcon();
  notifyEnabled = 0;
  PeerLink::Register(window, PeerProtocol::kPlayerTitle, PeerProtocol::kPlayerUniqueName,
                     OnPeerCommand);
  MediaController::init();
  MediaController::setStatusCallback(OnMediaStatus);
  return 1;
}
