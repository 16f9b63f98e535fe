// One command to the player and its verdict: quilmctl adds its listener,
// sends the command, prints the events that come back and ends with 0 on
// the command's success event, 1 on a failure event, 2 when nothing arrived
// in time (close and send, which have no answer, end 0 once the wait is
// over), 130 on Ctrl-C; its listener is removed in every case.
#pragma once

#include "CtlOptions.h"

int RunCommand(const CtlOptions& options);
