// quilmctl's command line through CLI11: every option is accepted before the
// action (on the main app) and, where it applies, after it (on the action's
// own subcommand); both write the same CtlOptions field.
#include "CtlOptions.h"

#include <CLI/CLI.hpp>

namespace {

// Which options an action takes after its name.
enum OptionSet : unsigned {
  kNameOption = 1,     // --name
  kListenOptions = 2,  // --wait, --until, --no-subscribe, --verbose
  kJsonOption = 4,     // --json
  kSessionOptions = kNameOption | kListenOptions | kJsonOption,
};

// What follows an action's name.
enum class Words { None, Path, File, WordAndArgument, Text };

struct Action {
  const char* name;
  const char* help;
  Words words;
  unsigned options;
};

// clang-format off
const Action kActions[] = {
    {"open",    "open a media file (MediaSucceedOpen / MediaCantOpenFile)",       Words::Path,            kSessionOptions},
    {"play",    "play the open media (MediaSucceedPlay / MediaCantPlay)",         Words::None,            kSessionOptions},
    {"pause",   "pause it (MediaSucceedPause / MediaCantPause)",                  Words::None,            kSessionOptions},
    {"stop",    "stop and rewind it (MediaSucceedStop / MediaCantStop)",          Words::None,            kSessionOptions},
    {"close",   "release the media (the player sends no event)",                  Words::None,            kSessionOptions},
    {"execute", "run FILE through the shell (ExecueSucceed / ExecueError...)",    Words::File,            kSessionOptions},
    {"send",    "send any command word and argument, print what comes back",      Words::WordAndArgument, kSessionOptions},
    {"listen",  "print every event as it arrives, until Ctrl-C, --wait or --until", Words::None,          kSessionOptions},
    {"peers",   "list every window of the shared class with its two names",       Words::None,            kNameOption | kJsonOption},
    {"decode",  "show what a packed text holds",                                  Words::Text,            kJsonOption},
    {"encode",  "print the packed text of a command, as quilmctl sends it",       Words::WordAndArgument, kJsonOption},
};
// clang-format on

constexpr char kAbout[] = "Drives Quilm Player as a Quilm window would, and prints its events.";

constexpr char kExitCodes[] =
    "Exit codes: 0 success event (for close and send: sent; for listen: ended),\n"
    "1 failure event, 2 player not running, nothing arrived in time, or bad usage.";

constexpr char kSeeHelp[] = " (quilmctl --help tells more)\n";

const CLI::Validator kNotEmpty(
    [](const std::string& text) { return text.empty() ? std::string("must not be empty") : ""; },
    "");

// How long a command waits for --until's event when no --wait is given.
constexpr double kUntilWaitSeconds = 600;

// A year: longer waits are surely a typing slip, and infinity would not fit
// the millisecond deadline.
constexpr double kMaxWaitSeconds = 365.0 * 24 * 3600;

const CLI::Validator kSeconds(
    [](const std::string& text) {
      double seconds = -1;
      const bool number = CLI::detail::lexical_cast(text, seconds);
      return number && seconds >= 0 && seconds <= kMaxWaitSeconds
                 ? std::string()
                 : "needs a number of seconds, from 0 up to a year";
    },
    "");

void addOptions(CLI::App& app, CtlOptions& options, unsigned set, bool listening) {
  if (set & kNameOption)
    app.add_option("--name", options.name, "our unique name (default quilmctl)")
        ->type_name("NAME")
        ->check(kNotEmpty);
  if (set & kListenOptions) {
    app.add_option_function<double>(
           "--wait",
           [&options](const double& seconds) {
             options.waitSeconds = seconds;
             options.waitGiven = true;
           },
           listening ? "stop listening after SECONDS (default: only Ctrl-C or --until)"
                     : "how long to listen for events (default 2, with --until 600)")
        ->type_name("SECONDS")
        ->check(kSeconds);
    app.add_option("--until", options.until, "listen until EVENT arrives (and 0.5 s more)")
        ->type_name("EVENT")
        ->check(kNotEmpty);
    app.add_flag_callback(
        "--no-subscribe", [&options] { options.subscribe = false; },
        "do not send setuniquename and seteventnotify first");
    app.add_flag("-v,--verbose", options.verbose,
                 "also print each packed text and the time since the command");
  }
  if (set & kJsonOption)
    app.add_flag("--json", options.json, "print one JSON object a line (see the README)");
}

// The positional words of an action, bound to first and second.
void addWords(CLI::App& app, Words words, std::string& first, std::string& second) {
  switch (words) {
    case Words::None:
      break;
    case Words::Path:
      app.add_option("PATH", first, "the media file, as the player is to open it")
          ->type_name("")
          ->required();
      break;
    case Words::File:
      app.add_option("FILE", first, "the file the shell is to open")->type_name("")->required();
      break;
    case Words::WordAndArgument:
      app.add_option("WORD", first, "the command word")->type_name("")->required();
      app.add_option("ARG", second, "its argument (default empty)")->type_name("");
      break;
    case Words::Text:
      app.add_option("TEXT", first, "a packed text (any other text shows as itself)")
          ->type_name("")
          ->required();
      break;
  }
}

// The fields of options that an action's words fill.
void takeWords(const Action& action, const std::string& first, const std::string& second,
               CtlOptions& options) {
  options.action = action.name;
  switch (action.words) {
    case Words::None:
      options.word = action.name;
      break;
    case Words::Path:
    case Words::File:
      options.word = action.name;
      options.argument = first;
      break;
    case Words::WordAndArgument:
      options.word = first;
      options.argument = second;
      break;
    case Words::Text:
      options.text = first;
      break;
  }
}

// Without an action CLI11 only says that one is required: this names what
// stood in its place instead, from what the main app could not place.
// Empty when nothing is amiss.
std::string misplaced(const CLI::App& app) {
  const std::vector<std::string> extras = app.remaining();
  if (!extras.empty())
    return (extras[0].rfind('-', 0) == 0 ? "unknown option " : "unknown action ") + extras[0];
  if (app.get_subcommands().empty()) return "no action given";
  return {};
}

}  // namespace

CtlParse parseCtlOptions(int argc, const char* const* argv, CtlOptions& options) {
  CLI::App app(kAbout, "quilmctl");
  app.footer(kExitCodes);
  app.require_subcommand(1);
  const auto formatter = app.get_formatter();
  formatter->column_width(24);
  formatter->label("SUBCOMMAND", "ACTION");
  addOptions(app, options, kSessionOptions, false);
  std::string first, second;
  for (const Action& action : kActions) {
    CLI::App* command = app.add_subcommand(action.name, action.help)->group("Actions");
    addWords(*command, action.words, first, second);
    addOptions(*command, options, action.options, std::string(action.name) == "listen");
  }
  // What the main app cannot place (a misspelt action or option) is kept, so
  // that the message can name it.
  app.allow_extras();

  CtlParse result;
  std::string problem;
  bool actionMissing = false;
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.out = app.help();
    return result;
  } catch (const CLI::RequiredError& error) {
    problem = error.what();
    actionMissing = app.get_subcommands().empty();
  } catch (const CLI::ParseError& error) {
    problem = error.what();
  }
  if (problem.empty() || actionMissing) problem = misplaced(app);
  if (!problem.empty()) {
    result.exitCode = kExitNoOutcome;
    result.err = "quilmctl: " + problem + kSeeHelp;
    return result;
  }
  for (const Action& action : kActions)
    if (app.got_subcommand(action.name)) takeWords(action, first, second, options);
  if (!options.until.empty() && !options.waitGiven && options.action != "listen")
    options.waitSeconds = kUntilWaitSeconds;
  result.run = true;
  return result;
}
