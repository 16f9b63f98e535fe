// CtlConsole: how quilmctl's lines reach its streams. A stream that is a
// console (GetConsoleMode succeeds on it) gets UTF-16 through WriteConsoleW,
// so that a name outside ASCII shows as itself in cmd.exe or PowerShell
// whatever the console's code page; a redirected one (a pipe, a file) gets
// the bytes as they are: the ANSI code page, UTF-8 for --json. The two
// console functions are those of CtlSeams, so that tests see which way was
// taken.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace CtlConsole {

// text, in codePage (CP_ACP, 932, CP_UTF8), as UTF-16; a byte that is no
// character there becomes the replacement character, never an error.
std::wstring ToUtf16(std::string_view text, UINT codePage);
// Writes text whole and flushes it; false when it could not be written.
bool Write(FILE* stream, std::string_view text, UINT codePage);

}  // namespace CtlConsole
