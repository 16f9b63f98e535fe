// MediaFoundationLibrary: the Media Foundation entry points the fallback
// engine calls, found at run time with LoadLibrary and GetProcAddress so
// that neither exe imports them and both still load on XP. Loaded once, at
// the first open that needs them, and kept (like the media graph's COM
// server, which is never unloaded either).
#pragma once

#include <mfapi.h>
#include <mfidl.h>

struct MediaFoundationLibrary {
  HRESULT(WINAPI* createSourceResolver)(IMFSourceResolver** resolver);
  HRESULT(WINAPI* createMediaSession)(IMFAttributes* configuration, IMFMediaSession** session);
  HRESULT(WINAPI* createTopology)(IMFTopology** topology);
  HRESULT(WINAPI* createTopologyNode)(MF_TOPOLOGY_TYPE type, IMFTopologyNode** node);
  HRESULT(WINAPI* createAudioRendererActivate)(IMFActivate** activate);
};

// The loaded and started library, or null where Media Foundation is missing
// or does not start (MFStartup gives E_NOTIMPL on the N editions). The
// first call decides for the rest of the process.
const MediaFoundationLibrary* loadMediaFoundation();
