// The README's quilmctl examples, read from the README itself so that it
// cannot drift from the program: every example of README.md and of the
// Windows users' README.txt is accepted by quilmctl's own parser as
// written (or refused with the message shown), and README.md's session runs
// against the real player with the outcomes it shows. A media file that it
// names is replaced by a tone of the test's own: a relative name by the
// tone's name, run in the tone's folder; a path too long to send by a tone
// with a long name of its own. A `listen` example runs in the background
// while the test, as a Quilm window, opens and plays the tone.
#include <gtest/gtest.h>

#include <cstdlib>

#include <fstream>
#include <regex>
#include <sstream>

#include "CtlOptions.h"
#include "CtlWireText.h"
#include "CtlProcess.h"
#include "PackedCommand.h"
#include "RunningPlayer.h"
#include "TestPeer.h"
#include "WavFile.h"

namespace {

constexpr char kPrompt[] = "$ quilmctl ";

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string out = text.str();
  out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
  return out;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A POSIX shell's words: '...' and "..." quote, nothing else is special.
std::vector<std::string> shellWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (char c : line) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      inWord = true;
    } else if (c == ' ') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

// The words that Windows programs get from a cmd.exe command line.
std::vector<std::string> windowsWords(const std::string& line) {
  std::wstring wide(line.begin(), line.end());
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(wide.c_str(), &count);
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) {
    std::wstring word = argv[i];
    words.push_back(std::string(word.begin(), word.end()));
  }
  LocalFree(argv);
  return words;
}

struct Example {
  std::string line;               // as written after the prompt
  std::vector<std::string> args;  // what quilmctl gets, its own name first
  DWORD exitCode = 0;
  std::vector<std::string> out;  // stdout lines
  std::vector<std::string> err;  // stderr lines: those beginning "quilmctl: "
};

// README.md's examples, wherever they stand: each indented "$ quilmctl"
// line and the indented lines below it, up to the next prompt or the end
// of the block. "# exit N" after the command gives its exit code.
std::vector<Example> readmeExamples(const std::string& readme) {
  std::vector<Example> examples;
  bool inExample = false;
  for (const std::string& line : splitLines(readme)) {
    if (line.rfind("    ", 0) != 0) {
      inExample = false;
      continue;
    }
    const std::string body = line.substr(4);
    if (body.rfind(kPrompt, 0) == 0) {
      Example example;
      example.line = body.substr(2);
      const size_t comment = example.line.find("  #");
      if (comment != std::string::npos) {
        const std::string note = example.line.substr(comment + 3);
        example.exitCode = std::stoul(note.substr(note.find("exit ") + 5));
        example.line.erase(example.line.find_last_not_of(' ', comment) + 1);
      }
      example.args = shellWords(example.line);
      examples.push_back(example);
      inExample = true;
    } else if (inExample) {
      (body.rfind("quilmctl: ", 0) == 0 ? examples.back().err : examples.back().out)
          .push_back(body);
    }
  }
  return examples;
}

// README.txt's examples: the lines "  quilmctl ..." in cmd.exe's quoting.
std::vector<std::vector<std::string>> windowsReadmeExamples(const std::string& readme) {
  std::vector<std::vector<std::string>> examples;
  for (const std::string& line : splitLines(readme))
    if (line.rfind("  quilmctl ", 0) == 0) examples.push_back(windowsWords(line.substr(2)));
  return examples;
}

bool accepted(const std::vector<std::string>& args, std::string& why) {
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  CtlOptions options;
  const CtlParse parse = parseCtlOptions(static_cast<int>(argv.size()), argv.data(), options);
  why = parse.err;
  return parse.run;
}

// An example that shows a usage message, which the parser must give.
bool showsUsageMessage(const Example& example) {
  return example.err.size() == 1 &&
         example.err[0].find("(quilmctl --help tells more)") != std::string::npos;
}

// What differs from run to run: times, window handles, short file names,
// process ids in the default listener name.
std::string normalised(const std::string& line) {
  static const std::regex kVarying[] = {
      std::regex(R"(\+\d+ ms)"),       std::regex(R"("ms":\d+)"),
      std::regex(R"("window":\d+)"),   std::regex(R"(^[0-9A-F]{8}  )"),
      std::regex(R"(short form \S+)"), std::regex(R"(quilmctl_\d+)")};
  static const char* kPlaceholders[] = {"+N ms",  "\"ms\":N",         "\"window\":N",
                                        "HWND  ", "short form SHORT", "quilmctl_PID"};
  std::string out = line;
  for (size_t i = 0; i < std::size(kVarying); ++i)
    out = std::regex_replace(out, kVarying[i], kPlaceholders[i]);
  return out;
}

std::vector<std::string> normalisedLines(const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string& line : splitLines(text)) lines.push_back(normalised(line));
  return lines;
}

std::vector<std::string> normalisedLines(const std::vector<std::string>& expected) {
  std::vector<std::string> lines;
  for (const std::string& line : expected) lines.push_back(normalised(line));
  return lines;
}

std::string commandLine(const std::vector<std::string>& args) {
  std::string line;
  for (size_t i = 1; i < args.size(); ++i) line += " \"" + args[i] + "\"";
  return line;
}

const std::string kSourceDir = QUILM_SOURCE_DIR;

class ReadmeSession : public RunningPlayer {
 protected:
  static void TearDownTestSuite() {
    RunningPlayer::TearDownTestSuite();
    removeTestMediaFolder();
  }

  // Runs one example as written (a media file replaced by a tone).
  ProgramResult run(Example example, const std::string& tone, const std::string& longTone) {
    std::string folder;
    for (std::string& arg : example.args) {
      if (arg.size() <= 4 || _stricmp(arg.c_str() + arg.size() - 4, ".wav") != 0) continue;
      if (arg.find_first_of(":\\/") == std::string::npos) {
        folder = tone.substr(0, tone.rfind('\\'));
        arg = tone.substr(tone.rfind('\\') + 1);
      } else {
        arg = arg.size() > CtlWireText::Room("open") ? longTone : tone;
      }
    }
    const std::string args = commandLine(example.args);
    if (example.args.size() < 2 || example.args[1] != "listen") {
      char here[MAX_PATH];
      GetCurrentDirectoryA(MAX_PATH, here);
      if (!folder.empty()) {
        EXPECT_TRUE(SetCurrentDirectoryA(folder.c_str()));
      }
      ProgramResult result;
      EXPECT_TRUE(runProgram("quilmctl.exe", args, result));
      SetCurrentDirectoryA(here);
      return result;  // as printed: lines end in LF alone
    }
    CtlProcess listener;
    EXPECT_TRUE(listener.start(args));
    EXPECT_TRUE(listener.waitForErr("quilmctl: listening as "));
    TestPeer quilm("readme_quilm_window");
    EXPECT_TRUE(quilm.sendText(target(), 3, packedCommand("open", tone)));
    EXPECT_TRUE(quilm.sendText(target(), 3, packedCommand("play", "")));
    EXPECT_TRUE(listener.finish());
    return listener.result();
  }
};

}  // namespace

TEST(ReadmeExamples, AreAcceptedAsWritten) {
  const auto examples = readmeExamples(readFile(kSourceDir + "/README.md"));
  ASSERT_FALSE(examples.empty());
  for (const Example& example : examples) {
    SCOPED_TRACE(example.line);
    std::string why;
    if (showsUsageMessage(example)) {
      EXPECT_FALSE(accepted(example.args, why));
      EXPECT_EQ(why, example.err[0] + "\n");
    } else {
      EXPECT_TRUE(accepted(example.args, why)) << why;
    }
  }
  const auto windows =
      windowsReadmeExamples(readFile(kSourceDir + "/resources/README-Windows.txt"));
  ASSERT_FALSE(windows.empty());
  for (const auto& args : windows) {
    SCOPED_TRACE(commandLine(args));
    std::string why;
    EXPECT_TRUE(accepted(args, why)) << why;
  }
}

TEST_F(ReadmeSession, RunsWithTheOutcomesShown) {
  const std::wstring tonePath = testMediaPath(L"readme_song.wav");
  ASSERT_TRUE(writeWav(tonePath, 0.5));
  // QUILM_SAMPLE_TONE: the sample that scripts/run plays, made by sox, in
  // place of the tone written here.
  const char* sample = std::getenv("QUILM_SAMPLE_TONE");
  const std::string tone = sample != nullptr ? std::string(sample) : ansiPath(tonePath);
  const std::wstring longPath =
      testMediaPath(L"Second evening of the spring concerts - the long encore.wav");
  ASSERT_TRUE(writeWav(longPath, 0.5));
  const std::string longTone = ansiPath(longPath);
  ASSERT_GT(longTone.size(), CtlWireText::Room("open"));
  const auto examples = readmeExamples(readFile(kSourceDir + "/README.md"));
  ASSERT_FALSE(examples.empty());
  for (const Example& example : examples) {
    SCOPED_TRACE(example.line);
    const ProgramResult result = run(example, tone, longTone);
    EXPECT_EQ(result.exitCode, example.exitCode) << result.err;
    EXPECT_EQ(normalisedLines(result.err), normalisedLines(example.err));
    const auto got = normalisedLines(result.out);
    const auto expected = normalisedLines(example.out);
    if (example.args[1] == "peers") {
      // Other programs' peer windows may be listed too.
      for (const std::string& line : expected)
        EXPECT_NE(std::find(got.begin(), got.end(), line), got.end()) << line << "\n" << result.out;
    } else {
      EXPECT_EQ(got, expected);
    }
  }
}
