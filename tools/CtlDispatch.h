// CtlDispatch: runs the action that the command line chose, through the
// function of its kind in the table of actions (CtlActions.h), and gives
// its exit code back. It sits above every action's module.
#pragma once

#include "CtlOptions.h"

int RunAction(const CtlOptions& options);
