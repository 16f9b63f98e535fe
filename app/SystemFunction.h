// SystemFunction: a function of a system DLL that this Windows may lack,
// looked up at run time. The exes' import tables name only what Windows
// XP SP3 has (it refuses to load an exe with one import it lacks), so
// anything newer is found here, null where it is missing.
#pragma once

#include <windows.h>

template <typename Fn>
Fn SystemFunction(const char* dll, const char* name) {
  HMODULE module = GetModuleHandleA(dll);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
