// MediaSessionEvents: reads the session's event queue with BeginGetEvent on
// Media Foundation's threads, and keeps what the player acts on: the end
// of the media and every failure after the open become EngineEvents in the
// queue; the topology's readiness (or failure) and the session's close
// wake the player's thread where it waits for them inside open and stop.
#include "app/MediaSessionEvents.h"

#include <mfapi.h>

#include "app/MediaFoundationGuids.h"

MediaSessionEvents* MediaSessionEvents::listen(IMFMediaSession* session) {
  MediaSessionEvents* events = new MediaSessionEvents(session);
  if (FAILED(session->BeginGetEvent(events, nullptr))) {
    // No event will ever come, so the session is given up here.
    SetEvent(events->settled_);
    SetEvent(events->closed_);
    events->session_->Release();
    events->session_ = nullptr;
    events->Release();
    return nullptr;
  }
  return events;
}

MediaSessionEvents::MediaSessionEvents(IMFMediaSession* session)
    : session_(session),
      queued_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      settled_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      closed_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  session_->AddRef();
  InitializeCriticalSection(&lock_);
}

MediaSessionEvents::~MediaSessionEvents() {
  if (session_ != nullptr) session_->Release();
  DeleteCriticalSection(&lock_);
  CloseHandle(queued_);
  CloseHandle(settled_);
  CloseHandle(closed_);
}

bool MediaSessionEvents::waitReady(DWORD timeoutMs) {
  if (WaitForSingleObject(settled_, timeoutMs) != WAIT_OBJECT_0) return false;
  EnterCriticalSection(&lock_);
  const bool ready = ready_;
  LeaveCriticalSection(&lock_);
  return ready;
}

void MediaSessionEvents::waitClosed(DWORD timeoutMs) { WaitForSingleObject(closed_, timeoutMs); }

bool MediaSessionEvents::take(EngineEvent& event) {
  EnterCriticalSection(&lock_);
  const bool any = count_ > 0;
  if (any) {
    event = events_[first_];
    first_ = (first_ + 1) % kSlots;
    --count_;
  }
  if (count_ == 0) ResetEvent(queued_);
  LeaveCriticalSection(&lock_);
  return any;
}

void MediaSessionEvents::push(EngineEvent event) {
  EnterCriticalSection(&lock_);
  if (count_ < kSlots) {
    events_[(first_ + count_) % kSlots] = event;
    ++count_;
  }
  SetEvent(queued_);
  LeaveCriticalSection(&lock_);
}

bool MediaSessionEvents::note(IMFMediaEvent* event) {
  MediaEventType type = MEUnknown;
  HRESULT status = S_OK;
  event->GetType(&type);
  event->GetStatus(&status);
  if (type == MESessionClosed) return false;
  EnterCriticalSection(&lock_);
  const bool opening = WaitForSingleObject(settled_, 0) != WAIT_OBJECT_0;
  LeaveCriticalSection(&lock_);
  if (opening) {
    UINT32 topology = 0;
    if (FAILED(status)) {
      SetEvent(settled_);
    } else if (type == MESessionTopologyStatus &&
               SUCCEEDED(event->GetUINT32(MediaFoundationGuids::kEventTopologyStatus, &topology)) &&
               topology == MF_TOPOSTATUS_READY) {
      EnterCriticalSection(&lock_);
      ready_ = true;
      LeaveCriticalSection(&lock_);
      SetEvent(settled_);
    }
    return true;
  }
  if (type == MESessionEnded) {
    push(EngineEvent::Completed);
  } else if (FAILED(status)) {
    push(EngineEvent::Aborted);
  }
  return true;
}

STDMETHODIMP MediaSessionEvents::Invoke(IMFAsyncResult* result) {
  IMFMediaEvent* event = nullptr;
  bool more = false;
  if (SUCCEEDED(session_->EndGetEvent(result, &event))) {
    more = note(event);
    event->Release();
  }
  if (more && SUCCEEDED(session_->BeginGetEvent(this, nullptr))) return S_OK;
  // The session closed or shut down: nothing more will come, and the
  // reference to it goes now, not when the player drops this receiver.
  session_->Release();
  session_ = nullptr;
  SetEvent(settled_);
  SetEvent(closed_);
  return S_OK;
}

STDMETHODIMP MediaSessionEvents::GetParameters(DWORD*, DWORD*) { return E_NOTIMPL; }

STDMETHODIMP MediaSessionEvents::QueryInterface(REFIID iid, void** found) {
  if (found == nullptr) return E_POINTER;
  if (iid == __uuidof(IUnknown) || iid == __uuidof(IMFAsyncCallback)) {
    *found = static_cast<IMFAsyncCallback*>(this);
    AddRef();
    return S_OK;
  }
  *found = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) MediaSessionEvents::AddRef() { return InterlockedIncrement(&references_); }

STDMETHODIMP_(ULONG) MediaSessionEvents::Release() {
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return left;
}
