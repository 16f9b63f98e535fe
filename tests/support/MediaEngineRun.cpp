// MediaEngineRun: the run's engine from the environment, and the modules
// of another process by EnumProcessModules.
#include "MediaEngineRun.h"

#include <psapi.h>

#include <cstdlib>
#include <cstring>
#include <vector>

EngineRun engineRun() {
  const char* named = std::getenv("QUILM_TEST_MEDIA_ENGINE");
  if (named != nullptr && std::strcmp(named, "fallback") == 0) return EngineRun::Fallback;
  if (named != nullptr && std::strcmp(named, "none") == 0) return EngineRun::None;
  return EngineRun::DirectShow;
}

const char* engineRunName() {
  switch (engineRun()) {
    case EngineRun::Fallback:
      return "fallback";
    case EngineRun::None:
      return "none";
    case EngineRun::DirectShow:
      break;
  }
  return "DirectShow";
}

bool processHasModule(HANDLE process, const char* fileName) {
  std::vector<HMODULE> modules(512);
  DWORD needed = 0;
  if (!EnumProcessModules(process, modules.data(), modules.size() * sizeof(HMODULE), &needed))
    return false;
  modules.resize(needed / sizeof(HMODULE));
  for (HMODULE module : modules) {
    char name[MAX_PATH];
    if (GetModuleBaseNameA(process, module, name, MAX_PATH) != 0 && _stricmp(name, fileName) == 0)
      return true;
  }
  return false;
}
