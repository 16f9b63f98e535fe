// quilmctl's pieces in-process, through the quilm_ctl library the exe is
// built from: the command line (a table of command lines and what they
// parse to, or the message they get), the help, the JSON of every value
// type, the wire texts made of arguments, paths and names, and the clock's
// step across the tick count's wrap.
#include <gtest/gtest.h>
#include <windows.h>

#include "CtlActions.h"
#include "CtlJson.h"
#include "CtlOptions.h"
#include "CtlWireText.h"
#include "WavFile.h"
#include "pack/PackText.h"

namespace {

// Lays the words out as main would receive them, with the program name in argv[0]. The pointers
// refer to the strings in words, which therefore have to outlive the call. The result says whether
// to run; the parsed settings go into options.
CtlParse parse(const std::vector<std::string>& words, CtlOptions& options) {
  std::vector<const char*> argv{"quilmctl"};
  for (const std::string& word : words) argv.push_back(word.c_str());
  return parseCtlOptions(static_cast<int>(argv.size()), argv.data(), options);
}

// The parsed options as one line, so that a table row states them all.
std::string described(const CtlOptions& o) {
  // These fields and the wait are printed in every case. The rest appear when they differ from the
  // default, so a row that does not mention one still claims that it is at its default.
  std::string out = o.action + " word=" + o.word + " arg=" + o.argument + " name=" + o.name;
  char wait[32];
  // The exclamation mark tells a wait given on the command line from a default of the same length.
  // %g prints 2 and not 2.000000, and its longest output fits the buffer with the mark.
  std::snprintf(wait, sizeof wait, " wait=%g%s", o.waitSeconds, o.waitGiven ? "!" : "");
  out += wait;
  if (!o.until.empty()) out += " until=" + o.until;
  // Subscribing is the default, so its absence is what gets printed.
  if (!o.subscribe) out += " no-subscribe";
  if (o.verbose) out += " verbose";
  if (o.json) out += " json";
  if (!o.text.empty()) out += " text=" + o.text;
  return out;
}

}  // namespace

// Options may stand before or after the action. The word is normally the action itself; send takes
// it from its first argument, and decode has none and puts its argument in text. The /c given to
// execute stays an argument although it begins with a slash.
TEST(CtlCommandLine, ParsesOptionsAnywhere) {
  struct Case {
    std::vector<std::string> args;
    const char* parsed;
  };
  // clang-format off
  const Case cases[] = {
      {{"play"},                                   "play word=play arg= name=quilmctl wait=2"},
      {{"--wait", "1", "peers"},                   "peers word=peers arg= name=quilmctl wait=1!"},
      {{"peers", "--wait", "1"},                   "peers word=peers arg= name=quilmctl wait=1!"},
      {{"open", "/music/x.wav"},                   "open word=open arg=/music/x.wav name=quilmctl wait=2"},
      {{"open", "--name", "me", "a b.wav", "-v"},  "open word=open arg=a b.wav name=me wait=2 verbose"},
      {{"--json", "play", "--until", "MediaComplete"}, "play word=play arg= name=quilmctl wait=2 until=MediaComplete json"},
      {{"listen", "--no-subscribe", "--name", "host"}, "listen word=listen arg= name=host wait=2 no-subscribe"},
      {{"send", "setuniquename", "host"},          "send word=setuniquename arg=host name=quilmctl wait=2"},
      {{"execute", "/c"},                          "execute word=execute arg=/c name=quilmctl wait=2"},
      {{"decode", "x", "--verbose"},               "decode word= arg= name=quilmctl wait=2 verbose text=x"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parsed);
    CtlOptions options;
    const CtlParse result = parse(c.args, options);
    // Stops the test here on a refusal, because entry is dereferenced below and the rows promise
    // it just for a command line that runs.
    ASSERT_TRUE(result.run) << result.err;
    EXPECT_EQ(described(options), c.parsed);
    EXPECT_EQ(std::string(options.entry->name), options.action);
  }
}

// Each refusal must leave out empty and give one line on err with the same frame around it. Event
// names are matched with their letter case: a near miss such as mediacomplete is refused with a
// suggestion, while Finished resembles no event closely enough to get one.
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
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    CtlOptions options;
    const CtlParse result = parse(c.args, options);
    EXPECT_FALSE(result.run);
    // The same exit code applies to all refusals, whether the action, an option or a value was
    // wrong.
    EXPECT_EQ(result.exitCode, kExitNoOutcome);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quilmctl: " + std::string(c.err) + " (quilmctl --help tells more)\n");
  }
}

// Help and version end the program as well, but as a success: run is false, the exit code is 0 and
// the text goes to out. A help option after an action gives the help of that action, with its own
// usage line.
TEST(CtlCommandLine, HelpAndVersion) {
  struct Case {
    std::vector<std::string> args;
    const char* out;  // a line the output holds
    // Whether the output mentions --wait. The general help and the help of open, listen and send
    // do; that of decode and peers, and the version line, do not.
    bool listsWait;
  };
  // clang-format off
  const Case cases[] = {
      {{"--help"},                  "Usage: quilmctl [OPTIONS] ACTION\n",          true},
      {{"-h"},                      "Usage: quilmctl [OPTIONS] ACTION\n",          true},
      {{"/?"},                      "Usage: quilmctl [OPTIONS] ACTION\n",          true},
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
    // The row holds one line of a longer text, so it is searched for and not compared whole.
    EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("--wait SECONDS") != std::string::npos, c.listsWait) << result.out;
  }
}

// A number in the packed text counts the bytes after its three-letter tag. In the MediaSucceedPlay
// row, 1Int0 takes 5 bytes and 16Str with its 16 letters takes 21, which makes the 26 in front of
// Ary. In JSON an array becomes a list of key and value objects, which keeps its order and tells
// the key 0 from the key "k".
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
    Value value = PackText::unpack(Value(std::string_view(c.packed)));
    // JsonLine ends its text with a line feed, which the rows leave out.
    EXPECT_EQ(JsonLine(ValueToJson(value)), std::string(c.json) + "\n");
  }
}

// A packed command holds at most 126 bytes. For play with 89 bytes the body is 5 for the first
// key, 8 for 4Strplay, 5 for the second key and 94 for the argument, 112 in all. With the 14 bytes
// of QlmPack:112Ary that makes exactly 126. The word encode is two letters longer, so its argument
// may have 87.
TEST(CtlWireText, ArgumentsAndNamesWithinTheLimits) {
  EXPECT_EQ(CtlWireText::Room("open"), 89u);
  struct Case {
    const char* name;
    CtlWireText::Result result;
    bool ok;
    const char* error;
  };
  // 73 is the most a name may have when subscribing, as it must fit beside a word as long as
  // removeeventlistener: 5 + 24 + 5 + 78 is 112, and the 14 in front make 126. Without subscribing
  // the limit is 126 for the name itself.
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
  // The expected texts depend on the code page. Under a Japanese one, for instance, the character
  // in the third file name could be carried, and no short form would be needed.
  if (GetACP() != 1252) GTEST_SKIP() << "written for code page 1252";
  const std::wstring tone = testMediaPath(L"wire_tone.wav");
  const std::wstring longTone = testMediaPath(std::wstring(70, L'l') + L".wav");
  const std::wstring japanese = testMediaPath(L"\u66f2.wav");
  // The files must really exist, because Windows gives a short name just for a path it can find.
  ASSERT_TRUE(writeWav(tone, 0.1));
  ASSERT_TRUE(writeWav(longTone, 0.1));
  ASSERT_TRUE(writeWav(japanese, 0.1));
  const std::wstring folder = tone.substr(0, tone.rfind(L'\\'));
  wchar_t here[MAX_PATH];
  // The current folder belongs to the whole process, so it is kept here and put back at the end
  // for the tests that follow.
  GetCurrentDirectoryW(MAX_PATH, here);
  ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));

  // The last argument decides what happens to a name that is no file here. With true it is still
  // taken as a path; with false it goes out unchanged, as notepad does below.
  const CtlWireText::Result relative = CtlWireText::Path("wire_tone.wav", "open", true);
  EXPECT_TRUE(relative.ok) << relative.error;
  EXPECT_EQ(relative.text, ansiPath(tone));
  EXPECT_EQ(relative.note, "");
  // execute leaves a name that is no file here to the shell's search.
  EXPECT_EQ(CtlWireText::Path("notepad", "execute", false).text, "notepad");
  // A name that is a file here is made absolute even when the last argument is false.
  EXPECT_EQ(CtlWireText::Path("wire_tone.wav", "execute", false).text, ansiPath(tone));

  for (const std::wstring& path : {longTone, japanese}) {
    const CtlWireText::Result result = CtlWireText::Path(CtlWireText::Utf8(path), "open", true);
    ASSERT_TRUE(result.ok) << result.error;
    wchar_t brief[MAX_PATH];
    ASSERT_NE(GetShortPathNameW(path.c_str(), brief, MAX_PATH), 0u);
    EXPECT_EQ(result.text, ansiPath(brief));
    // Finding the text at position 0 makes this a test for how the note begins. What follows it is
    // left open.
    EXPECT_EQ(result.note.rfind("the path goes in its short form " + result.text, 0), 0u)
        << result.note;
  }
  // The name alone has 104 bytes, beyond the 89 that open allows, and no such file exists to have
  // a short form.
  const CtlWireText::Result missingLong =
      CtlWireText::Path(std::string(100, 'm') + ".wav", "open", true);
  EXPECT_FALSE(missingLong.ok);
  // The text stops before the number, because the full length depends on the folder where the test
  // runs.
  EXPECT_NE(missingLong.error.find("the path is too long: open takes at most 89 bytes of path, "
                                   "this one has "),
            std::string::npos)
      << missingLong.error;
  EXPECT_NE(missingLong.error.find(", and it has no short form"), std::string::npos);
  // The three bytes are the UTF-8 form of one Japanese character. The name is short, so it is the
  // code page and not the length that leads to the refusal.
  const CtlWireText::Result missingJapanese = CtlWireText::Path("\xe6\x97\xa5.wav", "open", true);
  EXPECT_FALSE(missingJapanese.ok);
  EXPECT_EQ(missingJapanese.error,
            "the path holds characters that code page 1252 cannot carry, and it has no short form");

  // This has to come before the folder is removed, since Windows does not delete a folder that is
  // a process's current one.
  SetCurrentDirectoryW(here);
  removeTestMediaFolder();
}
