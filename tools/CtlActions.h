// quilmctl's table of actions: each action once, with its help line, the
// words that follow its name, the options it uses, the function that runs
// it and, for a command to the player, the events that answer it and what
// the player's silence means. The parser, the help and the verdict all read
// this one table.
#pragma once

#include <span>

struct CtlOptions;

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

struct CtlAction {
  const char* name;
  const char* help;
  CtlWords words;
  unsigned options;
  int (*run)(const CtlOptions& options);
  const char* success;  // the event that ends the command well; null: none answers it
  const char* failure;  // the prefix of the events that report its failure
  const char* silence;  // why the player may answer nothing; null: it always answers
};

std::span<const CtlAction> CtlActions();
