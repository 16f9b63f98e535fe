// The event names that peers see, byte for byte ("Execue" is the name the
// peers already expect, so it is never corrected).
#pragma once

// The event name of a media status code; codes outside 0 to 9 are unknown.
const char* MediaEventName(int code);
// The event name of a shell-execution result, or null for the results
// that have none (the event then carries Nul).
const char* ExecuteEventName(int result);
