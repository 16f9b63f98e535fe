// quilmctl's command line through CLI11: every option is accepted before the
// action (on the main app) and after it (on the action's own subcommand);
// both write the same CtlOptions field. Options that an action does not use
// are hidden from its help and change nothing. Windows-style "/x" options
// are off, so a path such as /music/x.wav stays a word; "/?" alone asks for
// the help, as Windows programs do.
#include "CtlOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <iterator>

#include "CtlActions.h"
#include "peer/EventNames.h"
#include "resources/Version.h"

namespace {

constexpr char kAbout[] = "Drives Quilm Player as a Quilm window would, and prints its events.";

constexpr char kExitCodes[] =
    "Exit codes: 0 success event (for close and send: sent; for listen: ended),\n"
    "1 failure event, 2 player not running, nothing arrived in time, or bad usage,\n"
    "130 stopped by Ctrl-C.";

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

// --until waits for a name exactly as the player sends it; a near miss
// would wait the whole time for nothing.
const CLI::Validator kEventName(
    [](const std::string& text) {
      const std::vector<std::string> names(std::begin(EventName::kAll), std::end(EventName::kAll));
      if (std::find(names.begin(), names.end(), text) != names.end()) return std::string();
      const std::string* nearest = nullptr;
      size_t best = 3;  // farther than two edits is no near miss
      for (const std::string& name : names) {
        const size_t d = distance(text, name);
        if (d < best) best = d, nearest = &name;
      }
      std::string message = text + " is no event the player sends";
      if (nearest) message += "; did you mean " + *nearest + "?";
      return message;
    },
    "");

void addOptions(CLI::App& app, CtlOptions& options, unsigned used, bool listening) {
  auto group = [&](CLI::Option* option, unsigned set) {
    if (!(used & set)) option->group("");  // accepted, but not in this action's help
  };
  group(app.add_option("--name", options.name, "our unique name (default quilmctl)")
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
  app.allow_windows_style_options(false);  // subcommands take this over
  const std::string version = std::string("quilmctl ") + QUILM_VERSION_TEXT;
  app.set_version_flag("--version", version);
  const auto formatter = app.get_formatter();
  formatter->column_width(24);
  formatter->label("SUBCOMMAND", "ACTION");
  addOptions(app, options, kSessionOptions, false);
  std::string first, second;
  for (const CtlAction& action : CtlActions()) {
    CLI::App* command = app.add_subcommand(action.name, action.help)->group("Actions");
    command->set_version_flag("--version", version);
    addWords(*command, action.words, first, second);
    addOptions(*command, options, action.options, std::string(action.name) == "listen");
  }
  // What the main app cannot place (a misspelt action or option) is kept, so
  // that the message can name it.
  app.allow_extras();

  CtlParse result;
  if (argc == 2 && std::string(argv[1]) == "/?") {
    result.out = app.help();
    return result;
  }
  std::string problem;
  bool actionMissing = false;
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.out = app.help();
    return result;
  } catch (const CLI::CallForVersion& version) {
    result.out = std::string(version.what()) + "\n";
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
  for (const CtlAction& action : CtlActions())
    if (app.got_subcommand(action.name)) takeWords(action, first, second, options);
  result.run = true;
  return result;
}
