// MediaFoundationLibrary: loads mfplat.dll and mf.dll from the system
// folder (never from beside the exe or the current folder, where anyone
// may have put a DLL of that name), finds each entry point and starts
// Media Foundation. Every step that fails leaves the library absent. The
// outcome is kept in the Media Foundation part of the controller's record.
#include "app/MediaFoundationLibrary.h"

#include <cwchar>

#include "app/MediaControllerState.h"

namespace {

HMODULE loadSystemLibrary(const WCHAR* name) {
  WCHAR path[MAX_PATH];
  const UINT length = GetSystemDirectoryW(path, MAX_PATH);
  if (length == 0 || length + 1 + wcslen(name) >= MAX_PATH) return nullptr;
  path[length] = L'\\';
  wcscpy(path + length + 1, name);
  return LoadLibraryW(path);
}

template <class Function>
bool find(HMODULE module, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return function != nullptr;
}

bool load(MediaFoundationLibrary& library) {
  HMODULE platform = loadSystemLibrary(L"mfplat.dll");
  HMODULE foundation = platform != nullptr ? loadSystemLibrary(L"mf.dll") : nullptr;
  if (foundation == nullptr) return false;
  HRESULT(WINAPI * startup)(ULONG, DWORD) = nullptr;
  if (!find(platform, "MFStartup", startup) ||
      !find(platform, "MFCreateSourceResolver", library.createSourceResolver) ||
      !find(foundation, "MFCreateMediaSession", library.createMediaSession) ||
      !find(foundation, "MFCreateTopology", library.createTopology) ||
      !find(foundation, "MFCreateTopologyNode", library.createTopologyNode) ||
      !find(foundation, "MFCreateAudioRendererActivate", library.createAudioRendererActivate))
    return false;
  // Never shut down: a session may still be closing on Media Foundation's
  // own threads when the program ends.
  return SUCCEEDED(startup(MF_VERSION, MFSTARTUP_FULL));
}

}  // namespace

const MediaFoundationLibrary* loadMediaFoundation() {
  MediaFoundationState& held = theMediaControllerState.mediaFoundation;
  if (!held.libraryLooked) {
    held.libraryLooked = true;
    MediaFoundationLibrary found = {};
    // Kept for the rest of the process, as the DLLs are: never freed.
    if (load(found)) held.library = new MediaFoundationLibrary(found);
  }
  return held.library;
}
