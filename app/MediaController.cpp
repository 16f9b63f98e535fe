// MediaController, first cut: no media graph yet, so there is no event
// handle to wait on and every operation finds its state guard false.
#include "app/MediaController.h"

namespace {
MediaState state = NoMedia;
StatusCallback statusCallback = nullptr;
}  // namespace

namespace MediaController {

void init() { state = NoMedia; }
void setStatusCallback(StatusCallback callback) { statusCallback = callback; }
HANDLE eventHandle() { return nullptr; }
void pumpEvent() {}
int open(const char*) {
  if (statusCallback) statusCallback(OpenFailed);
  return 0;
}
void play() {}
void pause() {}
void stop() {}
void stopAfterAbort() {}
void close() { state = NoMedia; }

}  // namespace MediaController
