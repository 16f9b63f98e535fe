// quilmctl's table of actions: each action once, with its help line, the
// words that follow its name, the options it uses, which kind of run it
// gets and, for a command to the player, the events that answer it and what
// the player's silence means. The parser, the help, the verdict and the
// dispatch (CtlDispatch) all read this one table; it is data only.
#pragma once

#include <span>
#include <string>

// What follows an action's name.
enum class CtlWords { None, Path, File, WordAndArgument, Text };

// Which options an action uses (all are accepted everywhere).
enum CtlOptionSet : unsigned {
  kNameOption = 1,     // --name
  kListenOptions = 2,  // --wait, --until, --no-subscribe, --verbose
  kJsonOption = 4,     // --json
  kTurnOption = 8,     // --no-wait-turn
  kSessionOptions = kNameOption | kListenOptions | kJsonOption,
  kCommandOptions = kSessionOptions | kTurnOption,
};

// What runs an action (CtlDispatch maps each to its function).
enum class CtlRun { Command, Listen, ListPeers, Decode, Encode, ListEvents };

struct CtlAction {
  const char* name;
  const char* help;  // without the events: CtlActionHelp adds them
  CtlWords words;
  unsigned options;
  CtlRun run;
  const char* success;       // the event that ends the command well; null: none answers it
  const char* failure;       // the prefix of the events that report its failure
  const char* failureEvent;  // the failure event the help names; null: the prefix and "..."
  const char* silence;       // why the player may answer nothing; null: it always answers
};

std::span<const CtlAction> CtlActions();
// The action's help line: for a command with an outcome, its success and
// failure events after the words, "(MediaSucceedOpen / MediaCantOpenFile)".
std::string CtlActionHelp(const CtlAction& action);
