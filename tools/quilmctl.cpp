// quilmctl: a console peer of Quilm Player. It sends commands as a Quilm
// window does and prints the events that come back, listens to the events
// of a session, lists the peers on the desktop, and shows or makes packed
// texts. Its exit codes are the table kExitCodesText (CtlExitCodes.h).
#include <windows.h>

#include <string>
#include <vector>

#include "ConsoleStop.h"
#include "CtlDispatch.h"
#include "CtlOptions.h"
#include "CtlPrepare.h"
#include "CtlPrint.h"
#include "CtlWireText.h"

namespace {

// The command line as the system holds it, UTF-16, as UTF-8 words: the ANSI
// argv would already have lost what the code page cannot carry.
std::vector<std::string> utf8Arguments() {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> words;
  for (int i = 0; wide && i < count; ++i) words.push_back(CtlWireText::Utf8(wide[i]));
  LocalFree(wide);
  return words;
}

}  // namespace

int main() {
  UseBinaryOutput();
  const std::vector<std::string> words = utf8Arguments();
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());

  CtlOptions options;
  const CtlParse parse = parseCtlOptions(static_cast<int>(argv.size()), argv.data(), options);
  PrintUtf8(stdout, parse.out);
  PrintUtf8(stderr, parse.err);
  if (!parse.run) return parse.exitCode;

  if (const int code = PrepareWireTexts(options); code >= 0) return code;
  ConsoleStop::install();
  return RunAction(options);
}
