// `quilmctl listen`: adds its listener (unless --no-subscribe), says on
// stderr that it listens, then prints every event as it arrives until
// Ctrl-C or the console's close ("quilmctl: stopped", exit 130), --wait
// SECONDS or --until EVENT, and removes its listener. Ends 0, and 2 when
// --until's event did not come within --wait.
#pragma once

#include "CtlOptions.h"

int Listen(const CtlOptions& options);
