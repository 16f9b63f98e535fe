// quilmctl's output lines, as text or (--json) as one JSON object a line:
// events, peers, decoded values and packed texts; and its one-line
// messages on stderr. Every line is flushed at once, so a pipe or a
// watching person sees each event as it arrives, and ends in LF alone on
// Windows too (both streams are binary), as scripts compare lines. A
// console gets them as UTF-16 (CtlConsole.h).
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "CtlEvent.h"
#include "CtlOptions.h"
#include "CtlSend.h"
#include "value/Value.h"

// The event's name; --verbose adds its packed text and the milliseconds
// since `since`; --json gives {"event","packed","ms"}.
void PrintEvent(const CtlEvent& event, uint64_t since, const CtlOptions& options);
// One peer window with its two names (nullopt: it did not answer).
void PrintPeer(HWND window, const std::optional<std::string>& name,
               const std::optional<std::string>& uniqueName, bool json);
// A value as its dump text, or as JSON.
void PrintValue(Value& value, bool json);
// A packed text as it is, or as {"packed"}.
void PrintPacked(const std::string& packed, bool json);
// True once a line could not be written: whoever read stdout (`| head -n 1`,
// `| grep -m 1 MediaComplete`) has gone.
bool OutputLost();
// Puts stdout and stderr in binary mode: no CR before each LF.
void UseBinaryOutput();
// UTF-8 text (the command line's help and messages) as it is.
void PrintUtf8(FILE* stream, const std::string& text);
// ANSI text on stdout as it is.
void PrintText(const std::string& text);
// "quilmctl: message" on stderr, the message in the ANSI code page; gives
// exitCode back, for `return Report(...)`.
int Report(const std::string& message, int exitCode = kExitNoOutcome);
int ReportFailure(const CtlSend::Failure& failure);
// A wait as the messages say it: "2 s", "0.5 s".
std::string Seconds(double seconds);
