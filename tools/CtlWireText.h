// CtlWireText: the texts quilmctl sends, made from its command line (read
// as UTF-16 and held as UTF-8): in the ANSI code page that the player reads,
// and within the bytes that one packed command may hold; and the packed
// text of a command itself. A path is made absolute against quilmctl's own
// working directory (the player's is another) and is sent in its short 8.3
// form when its long form does not fit or holds characters that the code
// page cannot carry. Nothing here prints: CtlPrepare reports the results.
#pragma once

#include <cstddef>
#include <string>

namespace CtlWireText {

struct Result {
  bool ok = false;
  std::string text;   // the ANSI text to send
  std::string note;   // for stderr when the text differs from what was given
  std::string error;  // why nothing can be sent; names the limit with numbers
};

// The packed text of a command: {Int 0: word, Int 1: argument}.
std::string PackCommand(const std::string& word, const std::string& argument);

// Any text as is: only its code page is checked; what names the text in
// the message when the code page cannot carry it.
Result Text(const std::string& utf8, const std::string& what);
// The most bytes that word's argument may have in a packed command.
size_t Room(const std::string& word);
// An argument as is: only its code page and its length are checked.
Result Argument(const std::string& utf8, const std::string& word);
// A path for open (resolve) or execute (resolved only when the file is in
// the working directory: otherwise the shell's own search may find it).
Result Path(const std::string& utf8, const std::string& word, bool alwaysResolve);
// Our unique name: the player must be able to name it in a listener's
// command (subscribing) or we must be able to answer it to a name query.
Result Name(const std::string& utf8, bool subscribing);

// True when a path to open names no file here (a URL is never missing).
bool LocalFileMissing(const std::string& utf8);

// UTF-8 and UTF-16, both ways (the command line arrives as UTF-16).
std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

}  // namespace CtlWireText
