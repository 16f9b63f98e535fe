// MediaFoundationEngine: the media engine on a Media Foundation media
// session, the fallback for the files DirectShow cannot render (MP4, M4A
// and FLAC on Windows 7 and later). Media Foundation is loaded at the first
// open that needs it; where it is missing (XP, Vista, N editions without
// the Media Feature Pack) every open through this engine is refused.
#pragma once

#include "app/MediaEngine.h"

namespace MediaFoundationEngine {

extern const MediaEngine engine;

}  // namespace MediaFoundationEngine
