// MediaSessionEvents: the receiver of one media session's events. Media
// Foundation hands them over on its own threads; this object keeps the
// ones the player acts on in a queue behind a manual-reset event, which is
// signalled while the queue holds one, so that the player's one thread
// waits for them and takes them exactly as it does a filter graph's.
#pragma once

#include <mfidl.h>

#include "app/MediaEngine.h"

class MediaSessionEvents final : public IMFAsyncCallback {
 public:
  // Starts listening to the session (one reference to it is held until it
  // is closed); null when the session refused.
  static MediaSessionEvents* listen(IMFMediaSession* session);

  // Waits for the session's topology to be ready, up to timeoutMs; false
  // when it failed or did not come in time.
  bool waitReady(DWORD timeoutMs);
  // Waits for the session's close to complete, up to timeoutMs.
  void waitClosed(DWORD timeoutMs);
  bool take(EngineEvent& event);
  HANDLE handle() const { return queued_; }

  STDMETHODIMP QueryInterface(REFIID iid, void** found) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  STDMETHODIMP GetParameters(DWORD* flags, DWORD* queue) override;
  STDMETHODIMP Invoke(IMFAsyncResult* result) override;

 private:
  explicit MediaSessionEvents(IMFMediaSession* session);
  ~MediaSessionEvents();
  // What one event means for the player; false when the session is done.
  bool note(IMFMediaEvent* event);
  void push(EngineEvent event);

  LONG references_ = 1;
  IMFMediaSession* session_;
  CRITICAL_SECTION lock_;
  // The end and the failures of one session: a handful at most, so a few
  // slots do; one that finds them full is dropped.
  static constexpr int kSlots = 8;
  EngineEvent events_[kSlots] = {};
  int first_ = 0;
  int count_ = 0;
  bool ready_ = false;
  HANDLE queued_;   // manual reset: signalled while events_ is not empty
  HANDLE settled_;  // manual reset: the topology is ready or failed
  HANDLE closed_;   // manual reset: the session closed or shut down
};
