// CtlPrint: quilmctl's output lines and messages. The text forms are the
// ones scripts already read ("NAME", "NAME  PACKED  +N ms",
// "WINDOW  NAME  UNIQUE"); the JSON forms carry the same facts with the
// window as a number and every text in UTF-8.
#include "CtlPrint.h"

#include <cinttypes>
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "CtlConsole.h"
#include "CtlJson.h"

namespace {

constexpr char kNoName[] = "(event without a name)";
constexpr char kNoAnswer[] = "(no answer)";

// What the output has met so far.
struct OutputState {
  bool lost = false;  // a line could not be written
};
OutputState output;

// A line of ANSI text, or of UTF-8 for JSON.
void emit(const std::string& line, UINT codePage = CP_ACP) {
  if (!CtlConsole::Write(stdout, line, codePage)) output.lost = true;
}

void emitJson(const std::string& line) { emit(line, CP_UTF8); }

Json textOrNull(const std::optional<std::string>& text) {
  return text ? Json(AnsiToUtf8(*text)) : Json(nullptr);
}

}  // namespace

void PrintEvent(const CtlEvent& event, uint64_t since, const CtlOptions& options) {
  const uint64_t ms = event.at - since;
  if (options.json) {
    Json line;
    line["event"] = event.named ? Json(AnsiToUtf8(event.name)) : nullptr;
    line["packed"] = AnsiToUtf8(event.packed);
    line["ms"] = ms;
    emitJson(JsonLine(line));
    return;
  }
  std::string line = event.named ? event.name : kNoName;
  if (options.verbose) line += "  " + event.packed + "  +" + std::to_string(ms) + " ms";
  emit(line + "\n");
}

void PrintPeer(HWND window, const std::optional<std::string>& name,
               const std::optional<std::string>& uniqueName, bool json) {
  if (json) {
    Json line;
    line["window"] = reinterpret_cast<std::uintptr_t>(window);
    line["name"] = textOrNull(name);
    line["uniqueName"] = textOrNull(uniqueName);
    emitJson(JsonLine(line));
    return;
  }
  // Eight hex digits, as the platform's tools show a window handle.
  char handle[32];
  std::snprintf(handle, sizeof handle, "%08" PRIXPTR, reinterpret_cast<std::uintptr_t>(window));
  emit(std::string(handle) + "  " + name.value_or(kNoAnswer) + "  " +
       uniqueName.value_or(kNoAnswer) + "\n");
}

void PrintValue(Value& value, bool json) {
  if (json)
    emitJson(JsonLine(ValueToJson(value)));
  else
    emit(value.toText() + "\n");
}

void PrintPacked(const std::string& packed, bool json) {
  if (json)
    emitJson(JsonLine({{"packed", AnsiToUtf8(packed)}}));
  else
    emit(packed + "\n");
}

bool OutputLost() { return output.lost; }

void UseBinaryOutput() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

void PrintUtf8(FILE* stream, const std::string& text) {
  if (!text.empty()) CtlConsole::Write(stream, text, CP_UTF8);
}

void PrintText(const std::string& text) { emit(text); }

int Report(const std::string& message, int exitCode) {
  CtlConsole::Write(stderr, "quilmctl: " + message + "\n", CP_ACP);
  return exitCode;
}

int ReportFailure(const CtlSend::Failure& failure) {
  return Report(failure.message, failure.exitCode);
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", seconds);
  return text;
}
