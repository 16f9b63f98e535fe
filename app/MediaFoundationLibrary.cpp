// MediaFoundationLibrary: loads mfplat.dll and mf.dll from the system
// folder (never from beside the exe or the current folder, where anyone
// may have put a DLL of that name), finds each entry point and starts
// Media Foundation. Every step that fails leaves the library absent.
#include "app/MediaFoundationLibrary.h"

#include <cwchar>

namespace {

enum class Loaded { NotYet, Present, Absent };
Loaded loaded = Loaded::NotYet;
MediaFoundationLibrary library = {};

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

bool load() {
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
  if (loaded == Loaded::NotYet) loaded = load() ? Loaded::Present : Loaded::Absent;
  return loaded == Loaded::Present ? &library : nullptr;
}
