// The event name of each outcome the player reports: a media status code
// (MediaController) or the result of the shell's "open" ("execute").
#pragma once

#include "app/MediaStatus.h"

// The event name of a media status; a value outside the enumerators is
// "MediaUnknownEvent".
const char* MediaEventName(MediaStatus code);
// The event name of a shell-execution result, or null for the results
// that have none (the event then carries Nul).
const char* ExecuteEventName(int result);
