// The command line of quilmctl: one action, its words, and the options that
// say who we are and how long to listen.
#pragma once

#include <string>
#include <vector>

struct CtlOptions {
  std::string action;              // open, play, ..., send, peers, decode, encode
  std::vector<std::string> words;  // what follows the action
  std::string name = "quilmctl";   // our unique name
  double waitSeconds = 2.0;
  bool waitGiven = false;
  std::string until;  // listen until this event
  bool subscribe = true;
  bool verbose = false;
};

// Fills options from argv; false with a message in error on bad usage.
bool parseCtlOptions(int argc, char** argv, CtlOptions& options, std::string& error);

extern const char kCtlUsage[];
