// CtlPrepare: the action's words (from the table of actions) say which
// check each text gets; a send's command word "open" or "execute", in any
// letter case, makes its argument a path.
#include "CtlPrepare.h"

#include "CtlActions.h"
#include "CtlPrint.h"
#include "CtlWireText.h"

namespace {

using CtlWireText::Result;

std::string lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Puts a result's text in field, saying its note; -1, or the exit code
// after saying why nothing can be sent.
int take(const Result& result, std::string& field) {
  if (!result.ok) return Report(result.error);
  if (!result.note.empty()) Report(result.note, kExitSuccess);
  field = result.text;
  return -1;
}

}  // namespace

int PrepareWireTexts(CtlOptions& options) {
  using namespace CtlWireText;
  const CtlAction& action = *options.entry;
  // send carries open's and execute's paths as those actions do.
  CtlWords words = action.words;
  if (words == CtlWords::WordAndArgument) {
    const std::string word = lowered(options.word);
    if (word == "open") words = CtlWords::Path;
    if (word == "execute") words = CtlWords::File;
  }
  if (action.options & kNameOption) {
    const bool subscribing = options.subscribe && (action.options & kListenOptions);
    if (const int code = take(Name(options.name, subscribing), options.name); code >= 0)
      return code;
  }
  if (words == CtlWords::Text) return take(Text(options.text, "the text"), options.text);
  if (words == CtlWords::Path && LocalFileMissing(options.argument))
    return Report("there is no file " + options.argument + " (nothing was sent)", kExitNoFile);
  if (words == CtlWords::Path || words == CtlWords::File) {
    if (action.words == CtlWords::WordAndArgument) {
      if (const int code = take(Text(options.word, "the command word"), options.word); code >= 0)
        return code;
    }
    return take(Path(options.argument, options.word, words == CtlWords::Path), options.argument);
  }
  if (words == CtlWords::WordAndArgument) {
    if (const int code = take(Text(options.word, "the command word"), options.word); code >= 0)
      return code;
    return take(Argument(options.argument, options.word), options.argument);
  }
  return -1;
}
