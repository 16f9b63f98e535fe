// One command to the player and its verdict: quilmctl subscribes, sends the
// command, prints the events that come back and ends with 0 on the
// command's success event, 1 on a failure event, 2 when nothing arrived in
// time (close and send, which have no answer, end 0 once the wait is over).
#pragma once

#include "CtlOptions.h"

int RunCommand(const CtlOptions& options);
