// The media controller's vocabulary: the outcomes it reports (MediaStatus),
// the playback states it keeps (MediaState), and the callback that hears
// every outcome.
#pragma once

// Every outcome the controller reports; the numbers are fixed (peers see
// them only as event names, but the order names the events).
enum class MediaStatus : int {
  PlayFailed = 0,
  StopFailed = 1,
  PauseFailed = 2,
  OpenFailed = 3,
  Completed = 4,
  Aborted = 5,
  OpenSucceeded = 6,
  PlaySucceeded = 7,
  PauseSucceeded = 8,
  StopSucceeded = 9,
};
// How many status codes there are: any table indexed by them has this size.
inline constexpr int kMediaStatusCount = static_cast<int>(MediaStatus::StopSucceeded) + 1;

enum class MediaState : int { NoMedia = 0, Stopped = 1, Paused = 2, Playing = 3 };

using StatusCallback = void (*)(MediaStatus code);
