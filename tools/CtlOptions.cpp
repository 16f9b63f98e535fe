// quilmctl's argument parsing and usage text.
#include "CtlOptions.h"

#include <cstdlib>
#include <set>

const char kCtlUsage[] =
    "usage: quilmctl [options] ACTION [ARGS]\n"
    "\n"
    "Drives Quilm Player as a Quilm window would, and prints its events.\n"
    "\n"
    "actions:\n"
    "  open PATH         open a media file          (MediaSucceedOpen / MediaCantOpenFile)\n"
    "  play | pause | stop                           (MediaSucceed... / MediaCant...)\n"
    "  close             release the media (the player sends no event)\n"
    "  execute FILE      run FILE through the shell (ExecueSucceed / ExecueError...)\n"
    "  send WORD [ARG]   send any command word and argument, print what comes back\n"
    "  peers             list every window of the shared class with its two names\n"
    "  decode TEXT       show what a packed text holds\n"
    "  encode WORD [ARG] print the packed text of a command, as quilmctl sends it\n"
    "\n"
    "options:\n"
    "  --name NAME       our unique name (default quilmctl)\n"
    "  --wait SECONDS    how long to listen for events (default 2)\n"
    "  --until EVENT     listen until EVENT arrives, and half a second more for the\n"
    "                    events that follow it at once (at most --wait, default 600 s)\n"
    "  --no-subscribe    do not send setuniquename and seteventnotify first\n"
    "  --verbose         also print each packed text and the time since the command\n"
    "  --help            this text\n"
    "\n"
    "exit codes: 0 success event (or, for close and send, sent), 1 failure event,\n"
    "            2 player not running, nothing arrived in time, or bad usage\n";

namespace {

const std::set<std::string> kActions = {"open",    "play", "pause", "stop",   "close",
                                        "execute", "send", "peers", "decode", "encode"};

// How many words each action takes: minimum and maximum.
void wordRange(const std::string& action, size_t& least, size_t& most) {
  least = most = 0;
  if (action == "open" || action == "execute" || action == "decode") least = most = 1;
  if (action == "send" || action == "encode") least = 1, most = 2;
}

}  // namespace

bool parseCtlOptions(int argc, char** argv, CtlOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string text;
    if (!options.action.empty()) {
      options.words.push_back(arg);
    } else if (arg == "--help" || arg == "-h") {
      options.action = "help";
      return true;
    } else if (arg == "--name") {
      if (!value(options.name) || options.name.empty()) return error = "--name needs a name", false;
    } else if (arg == "--wait") {
      char* end = nullptr;
      if (!value(text)) return error = "--wait needs a number of seconds", false;
      options.waitSeconds = std::strtod(text.c_str(), &end);
      if (*end != '\0' || options.waitSeconds < 0)
        return error = "--wait needs a number of seconds", false;
      options.waitGiven = true;
    } else if (arg == "--until") {
      if (!value(options.until) || options.until.empty())
        return error = "--until needs an event name", false;
    } else if (arg == "--no-subscribe") {
      options.subscribe = false;
    } else if (arg == "--verbose" || arg == "-v") {
      options.verbose = true;
    } else if (arg.rfind("--", 0) == 0) {
      return error = "unknown option " + arg, false;
    } else {
      options.action = arg;
    }
  }
  if (options.action.empty()) return error = "no action given", false;
  if (!kActions.count(options.action)) return error = "unknown action " + options.action, false;
  size_t least, most;
  wordRange(options.action, least, most);
  if (options.words.size() < least || options.words.size() > most)
    return error = "wrong number of arguments for " + options.action, false;
  if (!options.until.empty() && !options.waitGiven) options.waitSeconds = 600;
  return true;
}
