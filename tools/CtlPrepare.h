// CtlPrepare: before an action runs, every text of its options that goes on
// the wire is made ANSI and checked against the packed command's limits
// (CtlWireText), with the notes and refusals said on stderr. A file to open
// that does not exist is reported before anything is sent; `send open` and
// `send execute` carry their paths as open and execute do.
#pragma once

#include "CtlOptions.h"

// -1 when all is well, else the exit code after the message.
int PrepareWireTexts(CtlOptions& options);
