// CtlConsole::Write: the stream's C buffer is flushed before the console is
// written beside it, so that the order of the lines holds.
#include "CtlConsole.h"

#include <io.h>

#include <algorithm>

#include "CtlSeams.h"

namespace {

// A console takes at most this many characters a call on old Windows.
constexpr size_t kConsoleChunk = 8192;

}  // namespace

namespace CtlConsole {

std::wstring ToUtf16(std::string_view text, UINT codePage) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int wide = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  if (wide <= 0) return std::wstring(text.begin(), text.end());
  std::wstring out(wide, L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, out.data(), wide);
  return out;
}

bool Write(FILE* stream, std::string_view text, UINT codePage) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  const CtlSeams& seams = CtlSeamsInUse();
  DWORD mode = 0;
  if (handle != INVALID_HANDLE_VALUE && seams.getConsoleMode(handle, &mode)) {
    std::fflush(stream);
    const std::wstring wide = ToUtf16(text, codePage);
    for (size_t at = 0; at < wide.size();) {
      const DWORD chunk = static_cast<DWORD>(std::min(wide.size() - at, kConsoleChunk));
      DWORD written = 0;
      if (!seams.writeConsole(handle, wide.data() + at, chunk, &written, nullptr) || written == 0)
        return false;
      at += written;
    }
    return true;
  }
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

}  // namespace CtlConsole
