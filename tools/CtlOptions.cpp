// quilmctl's command line through CLI11: every option is accepted before the
// action (on the main app) and after it (on the action's own subcommand);
// both write the same CtlOptions field. Options that an action does not use
// are hidden from its help and change nothing. Windows-style "/x" options
// are off, so a path such as /music/x.wav stays a word; "/?" asks for the
// help, as Windows programs do. A misspelt action or option is answered
// with the nearest name, when one is near.
#include "CtlOptions.h"

#include <windows.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <iterator>

#include "CtlActions.h"
#include "CtlEventList.h"
#include "peer/EventNames.h"
#include "resources/Version.h"

namespace {

constexpr char kAbout[] = "Drives Quilm Player as a Quilm window would, and prints its events.";

constexpr char kNotes[] =
    "Notes:\n"
    "  While a command waits, the events that other peers' commands cause reach it\n"
    "  too: the wire carries no request ids. quilmctl commands take turns on one\n"
    "  desktop and count only the events after the player took their command, so\n"
    "  an outcome is the command's own unless another program drove the player at\n"
    "  the same time.\n"
    "  Ctrl-C ends quilmctl, not the media: what plays goes on (quilmctl stop).\n"
    "  In a console quilmctl writes UTF-16 text; a pipe or a file gets the bytes\n"
    "  in the ANSI code page, and UTF-8 with --json.\n";

constexpr char kNoWaitTurn[] = "--no-wait-turn";

constexpr char kSeeHelp[] = " (quilmctl --help tells more)\n";

const CLI::Validator kNotEmpty(
    [](const std::string& text) { return text.empty() ? std::string("must not be empty") : ""; },
    "");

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

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Edits (insert, delete, replace) between two names, letter case ignored.
size_t distance(const std::string& a, const std::string& b) {
  const std::string x = lowered(a), y = lowered(b);
  std::vector<size_t> row(y.size() + 1);
  for (size_t j = 0; j <= y.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= x.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= y.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] != y[j - 1] ? 1 : 0)});
      diagonal = above;
    }
  }
  return row[y.size()];
}

// The nearest of names to word, within two edits; null when none is.
const std::string* nearest(const std::string& word, const std::vector<std::string>& names) {
  const std::string* best = nullptr;
  size_t bestDistance = 3;
  for (const std::string& name : names) {
    const size_t d = distance(word, name);
    if (d < bestDistance) bestDistance = d, best = &name;
  }
  return best;
}

std::string didYouMean(const std::string& word, const std::vector<std::string>& names) {
  const std::string* found = nearest(word, names);
  return found ? "; did you mean " + *found + "?" : "";
}

std::vector<std::string> actionNames() {
  std::vector<std::string> names;
  for (const CtlAction& action : CtlActions()) names.push_back(action.name);
  return names;
}

std::vector<std::string> optionNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options())
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  return names;
}

// An option as it was typed, without its "=value".
std::string optionWord(const std::string& word) { return word.substr(0, word.find('=')); }

// --until waits for a name exactly as the player sends it; a near miss
// would wait the whole time for nothing.
const CLI::Validator kEventName(
    [](const std::string& text) {
      const std::vector<std::string> names(std::begin(EventName::kAll), std::end(EventName::kAll));
      if (std::find(names.begin(), names.end(), text) != names.end()) return std::string();
      return text + " is no event the player sends" + didYouMean(text, names);
    },
    "");

void addOptions(CLI::App& app, CtlOptions& options, unsigned used, bool listening) {
  auto group = [&](CLI::Option* option, unsigned set) {
    if (!(used & set)) option->group("");  // accepted, but not in this action's help
  };
  group(app.add_option("--name", options.name,
                       "our unique name (default quilmctl_ and the process id)")
            ->type_name("NAME")
            ->check(kNotEmpty),
        kNameOption);
  group(app.add_option_function<double>(
               "--wait",
               [&options](const double& seconds) {
                 options.waitSeconds = seconds;
                 options.waitGiven = true;
               },
               listening ? "stop listening after SECONDS (default: only Ctrl-C or --until)"
                         : "how long to wait for the answer, and for --until's event "
                           "(default 2 s, then 600 s for --until)")
            ->type_name("SECONDS")
            ->check(kSeconds),
        kListenOptions);
  group(app.add_option("--until", options.until, "wait until EVENT arrives (and 0.5 s more)")
            ->type_name("EVENT")
            ->check(kEventName),
        kListenOptions);
  group(app.add_flag_callback(
            "--no-subscribe", [&options] { options.subscribe = false; },
            "add no event listener: only hear what the player tells the window named --name"),
        kListenOptions);
  group(app.add_flag("-v,--verbose", options.verbose,
                     "also print each packed text and the time since the command"),
        kListenOptions);
  group(app.add_flag("--json", options.json, "print one JSON object a line (see the README)"),
        kJsonOption);
  group(app.add_flag_callback(
            kNoWaitTurn, [&options] { options.waitTurn = false; },
            "do not wait while another quilmctl command runs: its outcome may be taken for ours"),
        kTurnOption);
}

// The positional words of an action, bound to first and second.
void addWords(CLI::App& app, CtlWords words, std::string& first, std::string& second) {
  switch (words) {
    case CtlWords::None:
      break;
    case CtlWords::Path:
      app.add_option("PATH", first, "the media file (a relative path is taken from here)")
          ->type_name("")
          ->required();
      break;
    case CtlWords::File:
      app.add_option("FILE", first, "the file the shell is to open")->type_name("")->required();
      break;
    case CtlWords::WordAndArgument:
      app.add_option("WORD", first, "the command word")->type_name("")->required();
      app.add_option("ARG", second, "its argument (default empty)")->type_name("");
      break;
    case CtlWords::Text:
      app.add_option("TEXT", first, "a packed text (any other text shows as itself)")
          ->type_name("")
          ->required();
      break;
  }
}

// The fields of options that an action's words fill.
void takeWords(const CtlAction& action, const std::string& first, const std::string& second,
               CtlOptions& options) {
  options.action = action.name;
  options.entry = &action;
  switch (action.words) {
    case CtlWords::None:
      options.word = action.name;
      break;
    case CtlWords::Path:
    case CtlWords::File:
      options.word = action.name;
      options.argument = first;
      break;
    case CtlWords::WordAndArgument:
      options.word = first;
      options.argument = second;
      break;
    case CtlWords::Text:
      options.text = first;
      break;
  }
}

// Without an action CLI11 only says that one is required: this names what
// stood in its place instead, from what the main app could not place.
// Empty when nothing is amiss.
std::string misplaced(const CLI::App& app) {
  const std::vector<std::string> extras = app.remaining();
  if (!extras.empty()) {
    if (extras[0].rfind('-', 0) == 0)
      return "unknown option " + extras[0] + didYouMean(optionWord(extras[0]), optionNames(app));
    return "unknown action " + extras[0] + didYouMean(extras[0], actionNames());
  }
  if (app.get_subcommands().empty()) return "no action given";
  return {};
}

}  // namespace

std::string DefaultCtlName() { return "quilmctl_" + std::to_string(GetCurrentProcessId()); }

CtlParse parseCtlOptions(int argc, const char* const* argv, CtlOptions& options) {
  CLI::App app(kAbout, "quilmctl");
  app.footer(std::string(kNotes) + "\n" + CtlEventListText() + "\n" + kExitCodesText);
  app.require_subcommand(1);
  app.allow_windows_style_options(false);  // subcommands take this over
  const std::string version = std::string("quilmctl ") + QUILM_VERSION_TEXT;
  app.set_version_flag("--version", version);
  const auto formatter = app.get_formatter();
  formatter->column_width(24);
  formatter->label("SUBCOMMAND", "ACTION");
  addOptions(app, options, kCommandOptions, false);
  std::string first, second;
  for (const CtlAction& action : CtlActions()) {
    CLI::App* command = app.add_subcommand(action.name, CtlActionHelp(action))->group("Actions");
    command->set_version_flag("--version", version);
    addWords(*command, action.words, first, second);
    addOptions(*command, options, action.options, std::string(action.name) == "listen");
  }
  // What the main app cannot place (a misspelt action or option) is kept, so
  // that the message can name it.
  app.allow_extras();

  CtlParse result;
  // "/?" anywhere asks for the help of what precedes it; no path is "/?".
  std::vector<std::string> words;
  for (int i = argc - 1; i > 0; --i)
    words.push_back(argv[i] == std::string("/?") ? "--help" : argv[i]);
  std::string problem;
  bool actionMissing = false;
  try {
    app.parse(words);
  } catch (const CLI::CallForHelp&) {
    result.out = app.help();
    return result;
  } catch (const CLI::CallForVersion& version) {
    result.out = std::string(version.what()) + "\n";
    return result;
  } catch (const CLI::ExtrasError& error) {
    problem = error.what();
    // One unexpected option after the action: name the nearest.
    const std::string prefix = "The following argument was not expected: ";
    if (problem.rfind(prefix, 0) == 0 && problem.compare(prefix.size(), 1, "-") == 0) {
      const CLI::App* command = app.get_subcommands().empty() ? &app : app.get_subcommands()[0];
      problem += didYouMean(optionWord(problem.substr(prefix.size())), optionNames(*command));
    }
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
  for (const CtlAction& action : CtlActions())
    if (app.got_subcommand(action.name)) takeWords(action, first, second, options);
  result.run = true;
  return result;
}
