// Which media engine an end-to-end run of the media tests leaves to the
// player, as ctest tells it (QUILM_TEST_MEDIA_ENGINE): DirectShow as on a
// stock system, the Media Foundation fallback with DirectShow taken away
// (WINEDLLOVERRIDES=quartz=d), or none (mfplat=d as well), as on an N
// edition of Windows without DirectShow's decoders; and whether a process
// has a DLL loaded, which tells the engines apart from outside.
#pragma once

#include <windows.h>

enum class EngineRun { DirectShow, Fallback, None };

EngineRun engineRun();
const char* engineRunName();
// Whether the process has the module of this file name (e.g. "mfplat.dll").
bool processHasModule(HANDLE process, const char* fileName);
