// The command line of quilmctl: one action (a subcommand with its own
// --help), its words, and the options that say who we are, how long to
// listen and how to print. Every option goes before or after the action;
// an action's --help lists those it uses. Parsing prints nothing itself, so
// the command lines can be checked in-process. Texts stay UTF-8 here; what
// goes on the wire is made from them by CtlPrepare.
#pragma once

#include <string>

#include "CtlExitCodes.h"

struct CtlAction;

// "quilmctl_" and the process id: no two quilmctl processes share a
// listener name unless told to.
std::string DefaultCtlName();

struct CtlOptions {
  std::string action;                   // open, play, ..., send, listen, peers, decode, encode
  const CtlAction* entry = nullptr;     // its entry in the table of actions
  std::string word;                     // the command word sent (the action itself, or send's WORD)
  std::string argument;                 // its argument; empty when the action takes none
  std::string text;                     // decode's packed text
  std::string name = DefaultCtlName();  // our unique name
  double waitSeconds = 2.0;
  bool waitGiven = false;
  std::string until;  // listen until this event
  bool subscribe = true;
  bool verbose = false;
  bool json = false;
  bool waitTurn = true;  // a command with an outcome waits for the desktop's turn
};

// What parsing decided: run the action, or end at once with exitCode
// after printing out (the help) to stdout and err (one line) to stderr.
struct CtlParse {
  bool run = false;
  int exitCode = 0;
  std::string out;
  std::string err;
};

// How long a command waits for --until's event after its outcome when no
// --wait is given.
inline constexpr double kUntilWaitSeconds = 600;

// argv in UTF-8, argv[0] the program's name.
CtlParse parseCtlOptions(int argc, const char* const* argv, CtlOptions& options);
