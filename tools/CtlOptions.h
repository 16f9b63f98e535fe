// The command line of quilmctl: one action (a subcommand with its own
// --help), its words, and the options that say who we are, how long to
// listen and how to print. Every option goes before or after the action;
// an action's --help lists those it uses. Parsing prints nothing itself, so
// the command lines can be checked in-process. Texts stay UTF-8 here; what
// goes on the wire is made from them by CtlWireText.
#pragma once

#include <string>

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

// quilmctl's exit codes, which scripts rely on; kExitCodesText is their
// table in the help (the README shows the same).
inline constexpr int kExitSuccess = 0;  // the success event (close, send: taken; listen: ended)
inline constexpr int kExitFailureEvent = 1;  // a "MediaCant..." or "ExecueError..." event
inline constexpr int kExitNoOutcome = 2;     // no player, it refused, nothing in time, bad usage
inline constexpr int kExitNoFile = 3;        // the file to open does not exist: nothing was sent
inline constexpr int kExitNotPacked = 4;     // decode: the text is not packed
inline constexpr int kExitElevated = 5;      // the player runs elevated: Windows drops our sends
inline constexpr int kExitStopped = 130;     // Ctrl-C or the console's close, as shells count it
extern const char kExitCodesText[];

// How long a command waits for --until's event after its outcome when no
// --wait is given.
inline constexpr double kUntilWaitSeconds = 600;

// argv in UTF-8, argv[0] the program's name.
CtlParse parseCtlOptions(int argc, const char* const* argv, CtlOptions& options);
