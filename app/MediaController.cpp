// MediaController: the state, the guards and the reports over whichever
// engine holds the media. open checks that a file is there, then asks
// DirectShow and, when DirectShow refuses, the fallback engine; every other
// operation goes to the engine that opened the media. A success code is
// reported only after the new state is stored, so a callback that looks at
// the controller sees the outcome.
#include "app/MediaController.h"

#include "app/AppSeams.h"
#include "app/MediaControllerState.h"

MediaControllerState theMediaControllerState;

namespace {

// The record every function below reads and writes.
constexpr MediaControllerState& controller = theMediaControllerState;

void report(MediaStatus code) {
  if (controller.statusCallback != nullptr) controller.statusCallback(code);
}

bool canPlay() {
  return controller.state == MediaState::Stopped || controller.state == MediaState::Paused;
}
bool canPause() {
  return controller.state == MediaState::Playing || controller.state == MediaState::Stopped;
}
bool canStop() {
  return controller.state == MediaState::Playing || controller.state == MediaState::Paused;
}

void releaseMedia() {
  if (controller.engine != nullptr) controller.engine->release();
  controller.engine = nullptr;
  controller.stalled = false;
  controller.state = MediaState::NoMedia;
}

// The shape that play, pause and both stops share. A false guard does
// nothing and reports nothing; otherwise the engine's step says whether the
// media reached `reached`, and the outcome is reported.
void drive(bool allowed, MediaStatus failed, MediaState reached, MediaStatus succeeded,
           bool (*MediaEngine::*step)()) {
  if (!allowed) return;
  if (!(controller.engine->*step)()) {
    report(failed);
    return;
  }
  controller.state = reached;
  report(succeeded);
}

bool stillSignalled(HANDLE handle) {
  return handle != nullptr && WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
}

void stopAfterAbort() {
  drive(canStop(), MediaStatus::StopFailed, MediaState::Stopped, MediaStatus::StopSucceeded,
        &MediaEngine::stopAfterAbort);
}

// scheme://... (http://, mms://): not a file name, so whether it is there
// is for the engines to find out.
bool isUrl(const WCHAR* path) {
  const WCHAR* at = path;
  while ((*at >= L'a' && *at <= L'z') || (*at >= L'A' && *at <= L'Z') ||
         (at > path && ((*at >= L'0' && *at <= L'9') || *at == L'+' || *at == L'-' || *at == L'.')))
    ++at;
  return at - path >= 2 && at[0] == L':' && at[1] == L'/' && at[2] == L'/';
}

// Whether a path may name media: a file that is there, or a URL. A missing
// file or a folder is refused before any engine is asked, because every
// graph whose render fails on one keeps a thread for good under Wine, and
// a peer that retries a deleted file would grow the process without end.
bool worthOpening(const WCHAR* path) {
  if (isUrl(path)) return true;
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Asks DirectShow, then the fallback; the engine that opened the file
// holds it. When both refuse, what DirectShow still holds (a graph whose
// render failed) stays held until the next open or close.
bool openWithAnEngine(const WCHAR* path) {
  controller.engine = &DirectShowEngine::engine;
  if (controller.engine->open(path)) return true;
  const MediaEngine* fallback = theAppSeams.fallbackEngine;
  if (fallback == nullptr || !fallback->open(path)) return false;
  controller.engine->release();
  controller.engine = fallback;
  return true;
}

}  // namespace

namespace MediaController {

void init() {
  controller.engine = nullptr;
  controller.stalled = false;
  controller.state = MediaState::NoMedia;
}

void setStatusCallback(StatusCallback callback) { controller.statusCallback = callback; }

HANDLE eventHandle() {
  if (controller.stalled || controller.engine == nullptr) return nullptr;
  return controller.engine->eventHandle();
}

bool eventsStalled() { return controller.stalled; }

MediaState state() { return controller.state; }

int open(const char* path) {
  releaseMedia();
  ++controller.mediaSerial;
  // A path whose UTF-16 form overflows the buffer makes the conversion fail;
  // what it left in the buffer is cut or unterminated, so nothing is opened.
  WCHAR widePath[MAX_PATH];
  if (MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH) == 0 ||
      !worthOpening(widePath) || !openWithAnEngine(widePath)) {
    report(MediaStatus::OpenFailed);
    return 0;
  }
  controller.state = MediaState::Stopped;
  report(MediaStatus::OpenSucceeded);
  return 1;
}

void play() {
  drive(canPlay(), MediaStatus::PlayFailed, MediaState::Playing, MediaStatus::PlaySucceeded,
        &MediaEngine::play);
}

void pause() {
  drive(canPause(), MediaStatus::PauseFailed, MediaState::Paused, MediaStatus::PauseSucceeded,
        &MediaEngine::pause);
}

void stop() {
  drive(canStop(), MediaStatus::StopFailed, MediaState::Stopped, MediaStatus::StopSucceeded,
        &MediaEngine::stop);
}

void close() { releaseMedia(); }

void shutdown() {
  if (controller.engine != nullptr) controller.engine->shutdown();
  controller.engine = nullptr;
  controller.stalled = false;
  controller.state = MediaState::NoMedia;
}

void pumpEvent() {
  if (controller.engine == nullptr) return;
  // One event per wake-up: the handle stays signalled while more are queued.
  EngineEvent event = EngineEvent::Other;
  if (!controller.engine->takeEvent(event)) {
    if (stillSignalled(controller.engine->eventHandle())) controller.stalled = true;
    return;
  }
  controller.stalled = false;
  // The report reaches peers, whose commands may run inside it and replace
  // the media; the stop that follows belongs to the media that raised the
  // event only.
  const unsigned raisedBy = controller.mediaSerial;
  switch (event) {
    case EngineEvent::Completed:
      report(MediaStatus::Completed);
      if (controller.mediaSerial == raisedBy) stop();
      break;
    case EngineEvent::Aborted:
      report(MediaStatus::Aborted);
      if (controller.mediaSerial == raisedBy) stopAfterAbort();
      break;
    case EngineEvent::Other:
      break;
  }
}

}  // namespace MediaController
