// MediaFoundationEngine: open resolves the file to a media source and plays
// its audio streams through a media session, and waits (bounded) until the
// session's topology is ready, so that an open is over when it returns, as
// DirectShow's is. Stop releases the session and keeps the path; the next
// play opens the file again, because a media session stopped and started
// again does not reliably play to its end (seen under Wine). The session's
// events reach the player through MediaSessionEvents.
#include "app/MediaFoundationEngine.h"

#include <mfapi.h>
#include <mfidl.h>

#include <cwchar>

#include "app/MediaControllerState.h"
#include "app/MediaFoundationGuids.h"
#include "app/MediaFoundationLibrary.h"
#include "app/MediaSessionEvents.h"

namespace {

using namespace MediaFoundationGuids;

// Bounds on the waits of the player's one thread: a session that never
// says its topology is ready is a refused open; one that never says it
// closed is shut down regardless.
constexpr DWORD kReadyMs = 10000;
constexpr DWORD kCloseMs = 2000;
// A play this close to the end starts again from the beginning, as on the
// filter graph. In Media Foundation's unit of time, 100 ns.
constexpr LONGLONG kRewindWithin = 10000000;

// This engine's part of the controller's record: the session and the path.
constexpr MediaFoundationState& held = theMediaControllerState.mediaFoundation;
constexpr MediaFoundationSession& media = held.media;

void releaseSession() {
  if (media.session != nullptr) {
    if (SUCCEEDED(media.session->Close())) media.events->waitClosed(kCloseMs);
    if (media.source != nullptr) media.source->Shutdown();
    media.session->Shutdown();
    media.session->Release();
  }
  if (media.source != nullptr) media.source->Release();
  if (media.events != nullptr) media.events->Release();
  media = MediaFoundationSession();
}

void release() {
  releaseSession();
  held.pathKept = false;
}

// A branch from the source's stream to the audio renderer.
bool addAudioBranch(const MediaFoundationLibrary& mf, IMFTopology* topology,
                    IMFPresentationDescriptor* presentation, IMFStreamDescriptor* stream) {
  IMFTopologyNode* sourceNode = nullptr;
  IMFTopologyNode* outputNode = nullptr;
  IMFActivate* renderer = nullptr;
  bool added =
      SUCCEEDED(mf.createTopologyNode(MF_TOPOLOGY_SOURCESTREAM_NODE, &sourceNode)) &&
      SUCCEEDED(mf.createTopologyNode(MF_TOPOLOGY_OUTPUT_NODE, &outputNode)) &&
      SUCCEEDED(mf.createAudioRendererActivate(&renderer)) &&
      SUCCEEDED(sourceNode->SetUnknown(kTopologyNodeSource, media.source)) &&
      SUCCEEDED(sourceNode->SetUnknown(kTopologyNodePresentationDescriptor, presentation)) &&
      SUCCEEDED(sourceNode->SetUnknown(kTopologyNodeStreamDescriptor, stream)) &&
      SUCCEEDED(outputNode->SetObject(renderer)) && SUCCEEDED(topology->AddNode(sourceNode)) &&
      SUCCEEDED(topology->AddNode(outputNode)) &&
      SUCCEEDED(sourceNode->ConnectOutput(0, outputNode, 0));
  if (renderer != nullptr) renderer->Release();
  if (outputNode != nullptr) outputNode->Release();
  if (sourceNode != nullptr) sourceNode->Release();
  return added;
}

bool isAudio(IMFStreamDescriptor* stream) {
  IMFMediaTypeHandler* handler = nullptr;
  if (FAILED(stream->GetMediaTypeHandler(&handler))) return false;
  GUID major = kNoTimeFormat;
  const bool audio = SUCCEEDED(handler->GetMajorType(&major)) && major == kMediaTypeAudio;
  handler->Release();
  return audio;
}

// The source's audio streams, each to the audio renderer; the others are
// deselected, since the player has no window to show pictures in. False
// when the file has no audio stream.
bool buildTopology(const MediaFoundationLibrary& mf, IMFPresentationDescriptor* presentation,
                   IMFTopology* topology) {
  DWORD streams = 0;
  if (FAILED(presentation->GetStreamDescriptorCount(&streams))) return false;
  int branches = 0;
  for (DWORD index = 0; index < streams; ++index) {
    BOOL selected = FALSE;
    IMFStreamDescriptor* stream = nullptr;
    if (FAILED(presentation->GetStreamDescriptorByIndex(index, &selected, &stream))) return false;
    const bool audio = selected && isAudio(stream);
    const bool added = audio && addAudioBranch(mf, topology, presentation, stream);
    stream->Release();
    if (audio && !added) return false;
    if (added) {
      ++branches;
    } else if (selected) {
      presentation->DeselectStream(index);
    }
  }
  return branches > 0;
}

IMFMediaSource* resolveSource(const MediaFoundationLibrary& mf, const WCHAR* path) {
  IMFSourceResolver* resolver = nullptr;
  if (FAILED(mf.createSourceResolver(&resolver))) return nullptr;
  MF_OBJECT_TYPE type = MF_OBJECT_INVALID;
  IUnknown* object = nullptr;
  HRESULT resolved =
      resolver->CreateObjectFromURL(path, MF_RESOLUTION_MEDIASOURCE, nullptr, &type, &object);
  resolver->Release();
  if (FAILED(resolved)) return nullptr;
  void* source = nullptr;
  object->QueryInterface(__uuidof(IMFMediaSource), &source);
  object->Release();
  return static_cast<IMFMediaSource*>(source);
}

// A new session on the file, its topology ready; false (and nothing held)
// when any step fails.
bool openSession(const WCHAR* path) {
  const MediaFoundationLibrary* mf = loadMediaFoundation();
  if (mf == nullptr) return false;
  media.source = resolveSource(*mf, path);
  if (media.source == nullptr) return false;
  IMFPresentationDescriptor* presentation = nullptr;
  IMFTopology* topology = nullptr;
  bool opened =
      SUCCEEDED(media.source->CreatePresentationDescriptor(&presentation)) &&
      SUCCEEDED(mf->createTopology(&topology)) && buildTopology(*mf, presentation, topology) &&
      SUCCEEDED(mf->createMediaSession(nullptr, &media.session)) &&
      (media.events = MediaSessionEvents::listen(media.session)) != nullptr &&
      SUCCEEDED(media.session->SetTopology(0, topology)) && media.events->waitReady(kReadyMs);
  if (presentation != nullptr) {
    presentation->GetUINT64(kPresentationDuration, &media.duration);
    presentation->Release();
  }
  if (topology != nullptr) topology->Release();
  if (!opened) releaseSession();
  return opened;
}

bool open(const WCHAR* path) {
  release();
  if (!openSession(path)) return false;
  wcscpy(held.openPath, path);
  held.pathKept = true;
  return true;
}

// Where the session's clock is, in 100 ns; false when it cannot say.
bool position(LONGLONG& at) {
  IMFClock* clock = nullptr;
  if (FAILED(media.session->GetClock(&clock))) return false;
  IMFPresentationClock* presentation = nullptr;
  MFTIME time = 0;
  bool known = SUCCEEDED(clock->QueryInterface(__uuidof(IMFPresentationClock),
                                               reinterpret_cast<void**>(&presentation))) &&
               SUCCEEDED(presentation->GetTime(&time));
  if (presentation != nullptr) presentation->Release();
  clock->Release();
  at = time;
  return known;
}

bool play() {
  if (media.session == nullptr && !(held.pathKept && openSession(held.openPath))) return false;
  // An empty start resumes where the session paused; from the start, the
  // position is 0.
  PROPVARIANT from;
  PropVariantInit(&from);
  LONGLONG at = 0;
  if (!media.started || (media.duration > 0 && position(at) &&
                         static_cast<LONGLONG>(media.duration) - at < kRewindWithin)) {
    from.vt = VT_I8;
    from.hVal.QuadPart = 0;
  }
  if (FAILED(media.session->Start(&kNoTimeFormat, &from))) return false;
  media.started = true;
  return true;
}

// A session that never ran cannot pause; it already stands at the start, so
// the pause is done, and the play that follows starts it from there.
bool pause() {
  if (media.session == nullptr || !media.started) return true;
  return SUCCEEDED(media.session->Pause());
}

bool stop() {
  releaseSession();
  return true;
}

bool takeEvent(EngineEvent& event) { return media.events != nullptr && media.events->take(event); }

HANDLE eventHandle() { return media.events != nullptr ? media.events->handle() : nullptr; }

}  // namespace

namespace MediaFoundationEngine {

const MediaEngine engine = {open,      play,        pause,   stop,   stop,
                            takeEvent, eventHandle, release, release};

}  // namespace MediaFoundationEngine
