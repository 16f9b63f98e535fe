// quilmctl's pieces in-process, through the quilm_ctl library the exe is
// built from: the command line (a table of command lines and what they
// parse to, or the message they get), the help, the JSON of every value
// type, the wire texts made of arguments, paths and names, the console
// writer, the sends that Windows turns away, and the names of the locks.
#include <gtest/gtest.h>
#include <windows.h>

#include "CtlActions.h"
#include "CtlConsole.h"
#include "CtlEventList.h"
#include "CtlJson.h"
#include "CtlLocal.h"
#include "CtlLocks.h"
#include "CtlOptions.h"
#include "CtlSeams.h"
#include "CtlSend.h"
#include "CtlSession.h"
#include "CtlWireText.h"
#include "peer/EventNames.h"
#include "WavFile.h"
#include "PackedCommand.h"
#include "TestPeer.h"
#include "pack/PackText.h"

namespace {

// The argv entries point into the strings of words, so words has to outlive the parser's call. A
// braced list written at the call does, since it lives to the end of that full expression.
CtlParse parse(const std::vector<std::string>& words, CtlOptions& options) {
  // The program name takes argv[0], so even an empty row reaches the parser with an argc of 1 and
  // gets "no action given".
  std::vector<const char*> argv{"quilmctl"};
  for (const std::string& word : words) argv.push_back(word.c_str());
  return parseCtlOptions(static_cast<int>(argv.size()), argv.data(), options);
}

// The parsed options as one line, so that a table row states them all.
std::string described(const CtlOptions& o) {
  // The default name holds the process id and differs from run to run; the fixed word "default"
  // stands in for it so that the rows can be literals.
  const std::string name = o.name == DefaultCtlName() ? "default" : o.name;
  std::string out = o.action + " word=" + o.word + " arg=" + o.argument + " name=" + name;
  char wait[32];
  // The "!" tells a wait given on the command line from the default one: "--wait 1" prints
  // wait=1!, while a row without the option prints wait=2. %g keeps whole seconds free of a
  // decimal point.
  std::snprintf(wait, sizeof wait, " wait=%g%s", o.waitSeconds, o.waitGiven ? "!" : "");
  out += wait;
  // From here on a field shows up when it differs from its usual state, and subscribe and waitTurn
  // are therefore printed when false. The order is fixed and the expected strings must follow it,
  // not the order of the command line: "--json play --until MediaComplete" ends in
  // "until=MediaComplete json".
  if (!o.until.empty()) out += " until=" + o.until;
  if (!o.subscribe) out += " no-subscribe";
  if (o.verbose) out += " verbose";
  if (o.json) out += " json";
  if (!o.text.empty()) out += " text=" + o.text;
  if (!o.waitTurn) out += " no-wait-turn";
  return out;
}

}  // namespace

// Each row gives the words after the program name and the line that described() makes of the
// result. The send rows show that action and word can differ: the action stays "send" while word
// holds what goes over the wire. decode leaves word empty and fills text instead, and the "/c"
// after execute is taken as its argument, not as an option.
TEST(CtlCommandLine, ParsesOptionsAnywhere) {
  struct Case {
    std::vector<std::string> args;
    const char* parsed;
  };
  // clang-format off
  const Case cases[] = {
      {{"play"},                                   "play word=play arg= name=default wait=2"},
      {{"--wait", "1", "peers"},                   "peers word=peers arg= name=default wait=1!"},
      {{"peers", "--wait", "1"},                   "peers word=peers arg= name=default wait=1!"},
      {{"open", "/music/x.wav"},                   "open word=open arg=/music/x.wav name=default wait=2"},
      {{"open", "--name", "me", "a b.wav", "-v"},  "open word=open arg=a b.wav name=me wait=2 verbose"},
      {{"--json", "play", "--until", "MediaComplete"}, "play word=play arg= name=default wait=2 until=MediaComplete json"},
      {{"listen", "--no-subscribe", "--name", "host"}, "listen word=listen arg= name=host wait=2 no-subscribe"},
      {{"send", "setuniquename", "host"},          "send word=setuniquename arg=host name=default wait=2"},
      {{"execute", "/c"},                          "execute word=execute arg=/c name=default wait=2"},
      {{"decode", "x", "--verbose"},               "decode word= arg= name=default wait=2 verbose text=x"},
      {{"--no-wait-turn", "open", "x"},            "open word=open arg=x name=default wait=2 no-wait-turn"},
      {{"stop", "--no-wait-turn"},                 "stop word=stop arg= name=default wait=2 no-wait-turn"},
      {{"events"},                                 "events word=events arg= name=default wait=2"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parsed);
    // Options are made anew for each row, so a flag set by one command line cannot show up in the
    // next.
    CtlOptions options;
    const CtlParse result = parse(c.args, options);
    // This has to be an ASSERT: options.entry is dereferenced below, and a refused command line
    // need not have set it. A failure ends the whole test, so later rows are not tried.
    ASSERT_TRUE(result.run) << result.err;
    EXPECT_EQ(described(options), c.parsed);
    EXPECT_EQ(std::string(options.entry->name), options.action);
  }
  // The default listener name is this process's own.
  EXPECT_EQ(DefaultCtlName(), "quilmctl_" + std::to_string(GetCurrentProcessId()));
}

// The wording depends on where the bad word stands: "--bogus" before the action is an unknown
// option, after it an argument that was not expected. Event names are matched with their case, so
// "mediacomplete" is refused though it gets the right suggestion. A word close to no known one,
// such as "Finished" or "--frobnicate", gets no suggestion. For "--wiat=3" the message repeats the
// value, but the suggestion is the bare option.
TEST(CtlCommandLine, RefusesWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* err;
  };
  // clang-format off
  const Case cases[] = {
      {{},                          "no action given"},
      {{"frobnicate"},              "unknown action frobnicate"},
      {{"/x"},                      "unknown action /x"},
      {{"--bogus", "play"},         "unknown option --bogus"},
      {{"play", "--bogus"},         "The following argument was not expected: --bogus"},
      {{"open"},                    "PATH is required"},
      {{"open", "a", "b"},          "The following argument was not expected: b"},
      {{"--wait"},                  "--wait: 1 required SECONDS missing"},
      {{"--wait", "x", "play"},     "--wait: needs a number of seconds, from 0 up to a year"},
      {{"play", "--wait", "-1"},    "--wait: needs a number of seconds, from 0 up to a year"},
      {{"play", "--name", ""},      "--name: must not be empty"},
      {{"play", "--until", "MediaCompleted"}, "--until: MediaCompleted is no event the player sends; did you mean MediaComplete?"},
      {{"play", "--until", "mediacomplete"},  "--until: mediacomplete is no event the player sends; did you mean MediaComplete?"},
      {{"listen", "--until", "ExecueSuceed"}, "--until: ExecueSuceed is no event the player sends; did you mean ExecueSucceed?"},
      {{"listen", "--until", "Finished"},     "--until: Finished is no event the player sends"},
      {{"opne", "x.wav"},           "unknown action opne; did you mean open?"},
      {{"evnets"},                  "unknown action evnets; did you mean events?"},
      {{"--jsno", "peers"},         "unknown option --jsno; did you mean --json?"},
      {{"--wiat=3", "play"},        "unknown option --wiat=3; did you mean --wait?"},
      {{"play", "--verbos"},        "The following argument was not expected: --verbos; did you mean --verbose?"},
      {{"stop", "--no-wait-trun"},  "The following argument was not expected: --no-wait-trun; did you mean --no-wait-turn?"},
      {{"play", "--frobnicate"},    "The following argument was not expected: --frobnicate"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    CtlOptions options;
    const CtlParse result = parse(c.args, options);
    EXPECT_FALSE(result.run);
    // Bad usage shares one exit code across all rows, and standard output stays empty so that a
    // script reading it gets no stray text.
    EXPECT_EQ(result.exitCode, kExitNoOutcome);
    EXPECT_EQ(result.out, "");
    // The whole of the error text is compared, frame included. The empty row, for example, must
    // give "quilmctl: no action given (quilmctl --help tells more)" and a newline.
    EXPECT_EQ(result.err, "quilmctl: " + std::string(c.err) + " (quilmctl --help tells more)\n");
  }
}

// Help and version also end with run false, as a refusal does; what sets them apart is exit code 0
// and text in out rather than err. "/?" counts as help wherever it stands, even after send's own
// word, whereas another slash word in the action's place, such as "/x", is an unknown action.
TEST(CtlCommandLine, HelpAndVersion) {
  struct Case {
    std::vector<std::string> args;
    const char* out;  // a line the output holds
    bool listsWait;
  };
  // clang-format off
  const Case cases[] = {
      {{"--help"},                  "Usage: quilmctl [OPTIONS] ACTION\n",          true},
      {{"-h"},                      "Usage: quilmctl [OPTIONS] ACTION\n",          true},
      {{"/?"},                      "Usage: quilmctl [OPTIONS] ACTION\n",          true},
      {{"open", "/?"},              "Usage: quilmctl open [OPTIONS] PATH\n",       true},
      {{"send", "open", "/?"},      "Usage: quilmctl send [OPTIONS] WORD [ARG]\n", true},
      {{"open", "--help"},          "Usage: quilmctl open [OPTIONS] PATH\n",       true},
      {{"listen", "--help"},        "Usage: quilmctl listen [OPTIONS]\n",          true},
      {{"send", "--help"},          "Usage: quilmctl send [OPTIONS] WORD [ARG]\n", true},
      {{"decode", "--help"},        "Usage: quilmctl decode [OPTIONS] TEXT\n",     false},
      {{"--json", "peers", "-h"},   "Usage: quilmctl peers [OPTIONS]\n",           false},
      {{"--version"},               "quilmctl 0.10\n",                             false},
      {{"play", "--version"},       "quilmctl 0.10\n",                             false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    CtlOptions options;
    const CtlParse result = parse(c.args, options);
    EXPECT_FALSE(result.run);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    // The row holds one line of a longer output, so it is searched for and not compared as a
    // whole.
    EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
    // Checked in both directions: the option must be listed where the action waits and must be
    // absent where it does not, as for decode and peers.
    EXPECT_EQ(result.out.find("--wait SECONDS") != std::string::npos, c.listsWait) << result.out;
  }
}

// The main help names every event with a line on when it comes, the exit
// codes in one table, and what a command's wait can and cannot tell.
TEST(CtlCommandLine, HelpListsEventsExitCodesAndLimits) {
  // The sizes must agree before the loop, which indexes kAll by the length of the other list and
  // would read past its end if that were longer. The loop then demands the same order as well as
  // the same names.
  ASSERT_EQ(CtlEventList().size(), std::size(EventName::kAll));
  for (size_t i = 0; i < CtlEventList().size(); ++i)
    EXPECT_STREQ(CtlEventList()[i].name, EventName::kAll[i]);
  // One options object serves all the parses here, since only the help text in out is looked at.
  CtlOptions options;
  const std::string help = parse({"--help"}, options).out;
  for (const CtlEventHelp& event : CtlEventList()) {
    SCOPED_TRACE(event.name);
    // The line break and two blanks in front, and the blank behind, tie the match to a whole name
    // at the start of a row. A mention of the event in running text, or a longer name that begins
    // with this one, does not count.
    const size_t at = help.find("\n  " + std::string(event.name) + " ");
    ASSERT_NE(at, std::string::npos) << help;
    // The search starts at the name's own row, so a description that appears only above it fails.
    EXPECT_NE(help.find(event.when, at), std::string::npos);
  }
  EXPECT_NE(help.find(kExitCodesText), std::string::npos) << help;
  // The literals contain the help's own line breaks and indents, so wrapping these sentences
  // differently breaks the test even when the words stay the same.
  for (const char* line :
       {"  3    the file to open does not exist (nothing was sent)\n",
        "  5    the player runs elevated: Windows drops what quilmctl sends it\n",
        "  Ctrl-C ends quilmctl, not the media: what plays goes on",
        "the events that other peers' commands cause reach it\n  too: the wire carries no request "
        "ids",
        "a pipe or a file gets the bytes\n  in the ANSI code page, and UTF-8 with --json."})
    EXPECT_NE(help.find(line), std::string::npos) << line;
  // Only the commands with an outcome event take turns.
  EXPECT_NE(parse({"open", "--help"}, options).out.find("--no-wait-turn"), std::string::npos);
  // send passes on any word, and its help does not offer the option that the help of open does.
  EXPECT_EQ(parse({"send", "--help"}, options).out.find("--no-wait-turn"), std::string::npos);
}

// The number after the prefix counts the characters that follow the three-letter type: "5Int-1234"
// has the five of "-1234". In the Array row, 26 is 5 for "1Int0", 5 for "16Str" and 16 for
// "MediaSucceedPlay". The prefix is matched with its case, a missing count is refused, and so is
// text left over after the counted part.
TEST(CtlLocal, WhatCountsAsAPackedText) {
  struct Case {
    const char* text;
    bool packed;
  };
  // clang-format off
  const Case cases[] = {
      {"QlmPack:5Int-1234",                       true},
      {"QlmPack:3Nul",                            true},
      {"QlmPack:26Ary1Int016StrMediaSucceedPlay", true},
      {"plain",                                   false},
      {"",                                        false},
      {"QlmPack:",                                false},
      {"QlmPack:Int5",                            false},
      {"QlmPack:5Int-1234 and more",              false},
      {"qlmpack:5Int-1234",                       false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsPackedText(c.text), c.packed);
  }
}

// In code page 932 a character may take one byte or two, so the bytes 8b c8 become one character
// while b1 b2 become two. A byte that is not valid UTF-8 turns into U+FFFD and the text after it
// is kept. The literal "a\xff" "b" is split because a hex escape would swallow the b as another
// digit.
TEST(CtlConsole, TextToUtf16) {
  struct Case {
    UINT codePage;
    const char* text;
    const wchar_t* wide;
  };
  // clang-format off
  const Case cases[] = {
      {932,     "MediaSucceedOpen\n",                 L"MediaSucceedOpen\n"},
      {932,     "\x8b\xc8.wav",                        L"\u66f2.wav"},             // 曲.wav
      {932,     "C:\\\x93\xfa\x96\x7b\\a.wav",          L"C:\\\u65e5\u672c\\a.wav"}, // the second byte 0x7b is no "{"
      {932,     "\xb1\xb2",                            L"\uff71\uff72"},          // half-width katakana
      {CP_UTF8, "{\"event\":\"\xe6\x9b\xb2\"}\n",         L"{\"event\":\"\u66f2\"}\n"},
      {CP_UTF8, "\xc3\xa9t\xc3\xa9",                     L"\u00e9t\u00e9"},
      {CP_UTF8, "\xf0\x9f\x8e\xb5",                      L"\U0001f3b5"},             // a pair of surrogates
      {CP_UTF8, "a\xff" "b",                             L"a\ufffdb"},               // no UTF-8: the replacement
      {CP_UTF8, "",                                   L""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CtlConsole::ToUtf16(c.text, c.codePage), c.wide);
  }
}

namespace {

// Puts the system's functions back when a test that replaced them ends.
struct SeamsRestored {
  // Done in a destructor so that it also happens when a failed ASSERT leaves the test early;
  // otherwise the fakes would stay in place for the tests that follow.
  ~SeamsRestored() { ResetCtlSeams(); }
};

// What the console fakes answer and record. They are globals because the fakes must have the
// signatures of the Windows functions, which leave no room for a context of the test's own.
BOOL consoleAnswer = FALSE;
std::wstring consoleWritten;
int consoleWrites = 0;

// The handle is ignored, so consoleAnswer alone decides whether a plain temporary file passes for
// a console.
BOOL WINAPI fakeGetConsoleMode(HANDLE, LPDWORD mode) {
  *mode = 3;
  return consoleAnswer;
}

// length counts UTF-16 units, not bytes, and the text is taken by that length without relying on a
// closing NUL. Texts of successive calls are joined in consoleWritten. The whole length is
// reported as written, so the caller sees a complete write.
BOOL WINAPI fakeWriteConsoleW(HANDLE, const void* text, DWORD length, LPDWORD written, LPVOID) {
  ++consoleWrites;
  consoleWritten.append(static_cast<const wchar_t*>(text), length);
  *written = length;
  return TRUE;
}

}  // namespace

// GetConsoleMode decides: a console gets the UTF-16 text, anything else
// the bytes as they are.
TEST(CtlConsole, WriterChosenByGetConsoleMode) {
  // Declared before the functions are replaced, so that every way out of the test from here on
  // restores them.
  const SeamsRestored restored;
  CtlSeamsInUse().getConsoleMode = fakeGetConsoleMode;
  CtlSeamsInUse().writeConsole = fakeWriteConsoleW;
  const std::string ansi932 = "\x8b\xc8\n";
  for (const BOOL console : {TRUE, FALSE}) {
    SCOPED_TRACE(console ? "console" : "redirected");
    // All three are set again for each pass; without that the redirected pass would still see the
    // two writes of the console pass.
    consoleAnswer = console;
    consoleWritten.clear();
    consoleWrites = 0;
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // Two writes in different code pages go to the same file: the first in 932, the second in
    // UTF-8. Both hold the same character, so on a console they must come out as the same U+66F2.
    EXPECT_TRUE(CtlConsole::Write(file, ansi932, 932));
    EXPECT_TRUE(CtlConsole::Write(file, "{\"e\":\"\xe6\x9b\xb2\"}\n", CP_UTF8));
    // A stream has to be repositioned between writing and reading; this also flushes what was
    // written.
    std::rewind(file);
    char bytes[64] = {};
    const size_t read = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    if (console) {
      EXPECT_EQ(consoleWrites, 2);
      EXPECT_EQ(consoleWritten, L"\u66f2\n{\"e\":\"\u66f2\"}\n");
      // The file stays empty in the console pass: the text went through writeConsole and not to
      // the file as well.
      EXPECT_EQ(read, 0u);
    } else {
      EXPECT_EQ(consoleWrites, 0);
      // The bytes are compared by the count read, with no conversion. tmpfile opens in binary
      // mode, so the line ends are not turned into CR LF.
      EXPECT_EQ(std::string(bytes, read), ansi932 + "{\"e\":\"\xe6\x9b\xb2\"}\n");
    }
  }
}

namespace {

// What SendMessageTimeout does in each case: its return, its result, and
// the last error it leaves.
struct FakeSend {
  // As with the real function, 0 here means that the send failed or timed out; then error tells
  // why and result means nothing.
  LRESULT returned;
  // What the receiving window answered, which counts when returned is not 0.
  DWORD_PTR result;
  DWORD error;
};
FakeSend fakeSend;
UINT fakeSendMessage = 0;

// It records the message and delivers nothing, so the window handle may be made up. The last error
// is set just before the return, where the caller's GetLastError finds it.
LRESULT WINAPI fakeSendMessageTimeout(HWND, UINT message, WPARAM, LPARAM, UINT, UINT,
                                      PDWORD_PTR result) {
  fakeSendMessage = message;
  *result = fakeSend.result;
  SetLastError(fakeSend.error);
  return fakeSend.returned;
}

}  // namespace

// Windows drops a message to a window of higher integrity (an elevated
// player) and says ERROR_ACCESS_DENIED; Wine never does. The player's 0
// is a refusal; any other failure is a lost send.
TEST(CtlSend, WhatCameOfASend) {
  using CtlSend::Delivery;
  const SeamsRestored restored;
  CtlSeamsInUse().send = fakeSendMessageTimeout;
  struct Case {
    const char* name;
    // The first two rows differ in the window's answer alone: {1, 1, 0} is taken and {1, 0, 0} is
    // refused. In the other three the call itself returned 0 and the last error decides, with
    // ERROR_ACCESS_DENIED set apart from the rest.
    FakeSend send;
    Delivery delivery;
    int exitCode;
    const char* message;
  };
  // clang-format off
  const Case cases[] = {
      {"taken",   {1, 1, 0},                   Delivery::Taken,   0, ""},
      {"refused", {1, 0, 0},                   Delivery::Refused, 2,
       "Quilm Player refused the command open: it is busy (its inbox is full); try again"},
      {"elevated", {0, 0, ERROR_ACCESS_DENIED}, Delivery::Denied, 5,
       "Quilm Player runs with higher rights than quilmctl (elevated), so Windows drops what "
       "quilmctl sends it: start Quilm Player without elevation"},
      {"timed out", {0, 0, ERROR_TIMEOUT},     Delivery::Lost,    2,
       "Quilm Player did not take the command open: it ended, or did not answer within 5 s"},
      {"gone",    {0, 0, ERROR_INVALID_WINDOW_HANDLE}, Delivery::Lost, 2,
       "Quilm Player did not take the command open: it ended, or did not answer within 5 s"},
  };
  // clang-format on
  HWND anyWindow = reinterpret_cast<HWND>(0x1234);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakeSend = c.send;
    // The handle is no real window, which is fine because the fake does not touch it.
    EXPECT_EQ(CtlSend::Text(anyWindow, nullptr, 3, packedCommand("play", "")), c.delivery);
    EXPECT_EQ(fakeSendMessage, static_cast<UINT>(WM_COPYDATA));
    // The message is built from the phrase passed here and not from the text sent, which is why it
    // speaks of "open" although the packed command was "play".
    const CtlSend::Failure failure = CtlSend::Explain(c.delivery, "the command open");
    EXPECT_EQ(failure.exitCode, c.exitCode);
    EXPECT_EQ(failure.message, c.message);
  }
  // The probe of a window that would not answer its name: only an elevated
  // one says ERROR_ACCESS_DENIED.
  fakeSend = {0, 0, ERROR_ACCESS_DENIED};
  // The probe goes out as message 1031 and not as WM_COPYDATA, but its failure is sorted by the
  // last error in the same way as that of a text.
  EXPECT_EQ(CtlSend::Probe(anyWindow), Delivery::Denied);
  EXPECT_EQ(fakeSendMessage, 1031u);
  fakeSend = {0, 0, ERROR_TIMEOUT};
  EXPECT_EQ(CtlSend::Probe(anyWindow), Delivery::Lost);
}

// A window titled as the player that will not say its name: when Windows
// turns our probe away (ERROR_ACCESS_DENIED), the player runs elevated;
// otherwise it is just no player.
TEST(CtlSend, AnElevatedPlayerIsFoundAsDenied) {
  ASSERT_TRUE(CtlSession::open("ctl_probe_test"));
  // It does not answer name queries, as an elevated player's does not
  // answer a lower process (Windows drops the query).
  TestPeer silent("", "Quilm Player");
  // The peer has the title of the player but keeps silent, so the search gets as far as this
  // window without being told a name.
  silent.answerQueries = false;
  HWND titled = silent.window();
  ASSERT_NE(titled, nullptr);
  const SeamsRestored restored;
  // The fake goes in after the session and the peer have been set up, so that their own start does
  // not run into it.
  CtlSeamsInUse().send = fakeSendMessageTimeout;
  fakeSend = {0, 0, ERROR_ACCESS_DENIED};
  // (A player of an e2e test running beside this one may be found too.)
  CtlSession::Found found = CtlSession::findPlayer();
  EXPECT_NE(found.player, titled);
  EXPECT_TRUE(found.denied);
  fakeSend = {0, 0, ERROR_TIMEOUT};
  // The same window is searched for again with nothing changed but the error, which shows that
  // denied follows from the error and not from the title or the silence.
  found = CtlSession::findPlayer();
  EXPECT_NE(found.player, titled);
  EXPECT_FALSE(found.denied);
  CtlSession::close();
}

// The desktop's name is asked of the system and not written out, since it depends on where the
// test runs. It is part of both lock names, so listeners of the same name on two desktops do not
// share a lock.
TEST(CtlLocks, NamesPerDesktopAndListenerName) {
  char desktop[256] = {};
  DWORD needed = 0;
  ASSERT_TRUE(GetUserObjectInformationA(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, desktop,
                                        sizeof desktop, &needed));
  // "Local\" puts a kernel object into the namespace of the session. Past that prefix Windows
  // allows no further backslash in the name.
  const std::string prefix = "Local\\kesto_quilm_player.quilmctl.";
  EXPECT_EQ(CtlLocks::TurnName(), prefix + "turn." + desktop);
  EXPECT_EQ(CtlLocks::NameLockName("host"), prefix + "name." + desktop + ".host");
  // The backslash becomes %5C because the object's name may not hold it. The percent sign is
  // escaped too, as %25, so that a listener really called "a%5Cb" does not end up with the lock of
  // "a\b".
  EXPECT_EQ(CtlLocks::NameLockName("a\\b%c"), prefix + "name." + desktop + ".a%5Cb%25c");
  // The instance mutex of the player is another.
  EXPECT_NE(CtlLocks::TurnName().find(".quilmctl.turn."), std::string::npos);
}

// An Array becomes a list of key and value pairs and not a JSON object, because its keys may be
// numbers as well as strings and must stay apart: 0 is written bare, "k" in quotes. In the Item
// row the count 40 is six fields of 5 characters, such as "1Strn" and "1Int3", and the 10
// characters inside the nested Array.
TEST(CtlJson, EveryValueType) {
  struct Case {
    const char* packed;
    const char* json;
  };
  // clang-format off
  const Case cases[] = {
      {"QlmPack:5Int-1234",           "-1234"},
      {"QlmPack:3Nul",                "null"},
      {"QlmPack:0Ary",                "null"},  // an empty Array reads as Nul
      {"plain",                       "\"plain\""},
      {"QlmPack:5Tmr5,6,1",           "{\"type\":\"Timer\",\"first\":5,\"second\":6,\"adjust\":1}"},
      {"QlmPack:3Pnt1,2",             "{\"type\":\"Point\",\"x\":1,\"y\":2}"},
      {"QlmPack:7Rct1,2,3,4",         "{\"type\":\"Rect\",\"left\":1,\"top\":2,\"right\":3,\"bottom\":4}"},
      {"QlmPack:1Lbl7",               "{\"type\":\"Label\",\"number\":7}"},
      {"QlmPack:26Ary1Int016StrMediaSucceedPlay", "[{\"key\":0,\"value\":\"MediaSucceedPlay\"}]"},
      {"QlmPack:20Ary1Strk10Ary1Int01Int1", "[{\"key\":\"k\",\"value\":[{\"key\":0,\"value\":1}]}]"},
      {"QlmPack:40Itm1Strn1Int31Int91Stro10Ary1Int01Strx1Int2",
       "{\"type\":\"Item\",\"name\":\"n\",\"label\":3,\"value\":9,\"option\":\"o\",\"array\":[{\"key\":0,\"value\":\"x\"}],\"flags\":2}"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packed);
    // Text without the prefix goes through unpack as well and comes back as a plain string, hence
    // the quoted "plain".
    Value value = PackText::unpack(Value(std::string_view(c.packed)));
    EXPECT_EQ(JsonLine(ValueToJson(value)), std::string(c.json) + "\n");
  }
}

// Each limit is tried at its last allowed length and one byte beyond it. A name has less room when
// it also subscribes: 73 bytes instead of 126.
TEST(CtlWireText, ArgumentsAndNamesWithinTheLimits) {
  // The 89 fits a packed Array of word and argument within 126 bytes: 8 for "QlmPack:", 6 for a
  // three-digit count and "Ary", 5 for each of the two keys, 8 for "4Stropen" and 5 for "89Str"
  // leave 89. encode is two letters longer than open and so has 87 left. The word of 200 bytes
  // with an empty argument comes to 234 by the same sum.
  EXPECT_EQ(CtlWireText::Room("open"), 89u);
  struct Case {
    const char* name;
    CtlWireText::Result result;
    bool ok;
    const char* error;
  };
  const std::string n73(73, 'n'), n74(74, 'n'), long200(200, 'x');
  // clang-format off
  const Case cases[] = {
      {"an argument that fits",   CtlWireText::Argument(std::string(89, 'x'), "play"), true,  ""},
      {"one byte more",           CtlWireText::Argument(std::string(90, 'x'), "play"), false,
       "the argument is too long: play takes at most 89 bytes of argument, this one has 90"},
      {"200 bytes",               CtlWireText::Argument(long200, "encode"), false,
       "the argument is too long: encode takes at most 87 bytes of argument, this one has 200"},
      {"a word too long alone",   CtlWireText::Argument("", long200), false,
       "the command word is too long: a packed command holds at most 126 bytes, and this word alone takes 234"},
      {"a name that fits",        CtlWireText::Name(n73, true),  true,  ""},
      {"a name one byte longer",  CtlWireText::Name(n74, true),  false,
       "--name is too long: a name may have at most 73 bytes, this one has 74"},
      {"a long name, not subscribing", CtlWireText::Name(std::string(126, 'n'), false), true, ""},
      {"too long even to answer", CtlWireText::Name(std::string(127, 'n'), false), false,
       "--name is too long: a name may have at most 126 bytes, this one has 127"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result.ok, c.ok);
    EXPECT_EQ(c.result.error, c.error);
  }
}

// A relative path is taken from quilmctl's own folder; a long one or one
// that the code page cannot carry goes in its short form when the file
// system has one (Wine's drives do, for files that exist).
TEST(CtlWireText, PathsResolvedAndShortened) {
  // The expectations depend on the code page: under one that can carry the Japanese name, such as
  // 932, no short form would be needed, and the last message names 1252 outright.
  if (GetACP() != 1252) GTEST_SKIP() << "written for code page 1252";
  const std::wstring tone = testMediaPath(L"wire_tone.wav");
  // This name is plain ASCII and causes trouble by its length; the Japanese one below is short and
  // causes trouble by its characters. The two reach the short form for different reasons.
  const std::wstring longTone = testMediaPath(std::wstring(70, L'l') + L".wav");
  const std::wstring japanese = testMediaPath(L"\u66f2.wav");
  ASSERT_TRUE(writeWav(tone, 0.1));
  ASSERT_TRUE(writeWav(longTone, 0.1));
  ASSERT_TRUE(writeWav(japanese, 0.1));
  const std::wstring folder = tone.substr(0, tone.rfind(L'\\'));
  wchar_t here[MAX_PATH];
  // The current folder belongs to the whole process, so it is kept here and put back at the end
  // for the tests that follow.
  GetCurrentDirectoryW(MAX_PATH, here);
  ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));

  const CtlWireText::Result relative = CtlWireText::Path("wire_tone.wav", "open", true);
  EXPECT_TRUE(relative.ok) << relative.error;
  EXPECT_EQ(relative.text, ansiPath(tone));
  EXPECT_EQ(relative.note, "");
  // execute leaves a name that is no file here to the shell's search.
  EXPECT_EQ(CtlWireText::Path("notepad", "execute", false).text, "notepad");
  // With the same false flag, a name that is a file in the current folder is still turned into its
  // full path.
  EXPECT_EQ(CtlWireText::Path("wire_tone.wav", "execute", false).text, ansiPath(tone));

  for (const std::wstring& path : {longTone, japanese}) {
    // Path takes its argument in UTF-8 and returns the text in the ANSI code page, which is why
    // the expected side goes through ansiPath.
    const CtlWireText::Result result = CtlWireText::Path(CtlWireText::Utf8(path), "open", true);
    ASSERT_TRUE(result.ok) << result.error;
    wchar_t brief[MAX_PATH];
    // The expected short name is asked of the system, since its form is up to the drive. A return
    // of 0 would mean that there is none to compare with.
    ASSERT_NE(GetShortPathNameW(path.c_str(), brief, MAX_PATH), 0u);
    EXPECT_EQ(result.text, ansiPath(brief));
    // rfind with position 0 matches at the start alone, so this checks how the note begins and
    // leaves the rest of it open.
    EXPECT_EQ(result.note.rfind("the path goes in its short form " + result.text, 0), 0u)
        << result.note;
  }
  // A file that does not exist has no short name to fall back on. The name alone has 104 bytes,
  // over the limit of 89 before the folder is added; the full count depends on that folder, so the
  // message is checked in two parts around it.
  const CtlWireText::Result missingLong =
      CtlWireText::Path(std::string(100, 'm') + ".wav", "open", true);
  EXPECT_FALSE(missingLong.ok);
  EXPECT_NE(missingLong.error.find("the path is too long: open takes at most 89 bytes of path, "
                                   "this one has "),
            std::string::npos)
      << missingLong.error;
  EXPECT_NE(missingLong.error.find(", and it has no short form"), std::string::npos);
  // This name is short, so it is the character, U+65E5 in UTF-8, that stops it. No length appears
  // in the message, and it can be compared whole.
  const CtlWireText::Result missingJapanese = CtlWireText::Path("\xe6\x97\xa5.wav", "open", true);
  EXPECT_FALSE(missingJapanese.ok);
  EXPECT_EQ(missingJapanese.error,
            "the path holds characters that code page 1252 cannot carry, and it has no short form");

  // The folder has to be left before it is removed: Windows does not delete a directory that is
  // the current one of a running process.
  SetCurrentDirectoryW(here);
  removeTestMediaFolder();
}
