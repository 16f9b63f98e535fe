// CtlWireText: WideCharToMultiByte says through its used-default flag when
// a character had no place in the ANSI code page (it would go out as "?"
// and name another file); best-fit mappings are refused for the same
// reason. Every message names the limit that was broken, with the numbers.
#include "CtlWireText.h"

#include <windows.h>

#include <algorithm>

#include "peer/PeerMessage.h"
#include "peer/PeerProtocol.h"

namespace {

constexpr size_t kMaxPackedBytes = PeerProtocol::kMaxSendBytes - 1;  // and its NUL

// The ANSI form of a UTF-16 text; false when the code page lacks a character.
bool toAnsi(const std::wstring& wide, std::string& ansi) {
  ansi.clear();
  if (wide.empty()) return true;
  const int size = static_cast<int>(wide.size());
  // The UTF-8 code page carries everything and refuses the flag.
  const bool utf8 = GetACP() == CP_UTF8;
  BOOL usedDefault = FALSE;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL* lossy = utf8 ? nullptr : &usedDefault;
  const int bytes =
      WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, nullptr, lossy);
  if (bytes <= 0) return false;
  ansi.assign(bytes, '\0');
  WideCharToMultiByte(CP_ACP, flags, wide.data(), size, ansi.data(), bytes, nullptr, lossy);
  return !usedDefault;
}

std::wstring fullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD got = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  full.resize(got < size ? got : 0);
  return full.empty() ? path : full;
}

// Empty when the file system keeps no short form of an existing path.
std::wstring shortPath(const std::wstring& path) {
  const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::wstring brief(size, L'\0');
  const DWORD got = GetShortPathNameW(path.c_str(), brief.data(), size);
  brief.resize(got < size ? got : 0);
  return brief;
}

bool isRelative(const std::wstring& path) {
  const bool drive = path.size() >= 2 && path[1] == L':';
  const bool rooted = !path.empty() && (path[0] == L'\\' || path[0] == L'/');
  return !drive && !rooted;
}

std::string codePage() { return "code page " + std::to_string(GetACP()); }

CtlWireText::Result fail(std::string error) {
  CtlWireText::Result result;
  result.error = std::move(error);
  return result;
}

CtlWireText::Result tooLong(const char* what, const std::string& word, size_t bytes,
                            const char* tail = "") {
  return fail("the " + std::string(what) + " is too long: " + word + " takes at most " +
              std::to_string(CtlWireText::Room(word)) + " bytes of " + what + ", this one has " +
              std::to_string(bytes) + tail);
}

}  // namespace

namespace CtlWireText {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring out(wide, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), wide);
  return out;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(bytes, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), bytes, nullptr, nullptr);
  return out;
}

std::string PackCommand(const std::string& word, const std::string& argument) {
  return PackMessage(Value(std::string_view(word)), Value(std::string_view(argument)));
}

Result Text(const std::string& utf8, const std::string& what) {
  Result result;
  if (!toAnsi(Wide(utf8), result.text))
    return fail(what + " holds characters that " + codePage() + " cannot carry");
  result.ok = true;
  return result;
}

size_t Room(const std::string& word) {
  // The length's digits grow with the text, so the room is found by trying.
  for (size_t n = kMaxPackedBytes; n > 0; --n)
    if (PackCommand(word, std::string(n, 'x')).size() <= kMaxPackedBytes) return n;
  return 0;
}

Result Argument(const std::string& utf8, const std::string& word) {
  const size_t wordAlone = PackCommand(word, "").size();
  if (wordAlone > kMaxPackedBytes)
    return fail("the command word is too long: a packed command holds at most " +
                std::to_string(kMaxPackedBytes) + " bytes, and this word alone takes " +
                std::to_string(wordAlone));
  Result result = Text(utf8, "the argument");
  if (result.ok && result.text.size() > Room(word))
    return tooLong("argument", word, result.text.size());
  return result;
}

Result Path(const std::string& utf8, const std::string& word, bool alwaysResolve) {
  std::wstring path = Wide(utf8);
  if (isRelative(path)) {
    const std::wstring full = fullPath(path);
    if (alwaysResolve || GetFileAttributesW(full.c_str()) != INVALID_FILE_ATTRIBUTES) path = full;
  }
  Result result;
  const bool carried = toAnsi(path, result.text);
  if (carried && result.text.size() <= Room(word)) {
    result.ok = true;
    return result;
  }
  const size_t longBytes = result.text.size();
  std::string brief;
  const std::wstring shortForm = shortPath(path);
  if (!shortForm.empty() && toAnsi(shortForm, brief) && brief.size() <= Room(word)) {
    result.ok = true;
    result.text = brief;
    result.note = "the path goes in its short form " + brief +
                  (carried ? " (the long one is too long)"
                           : " (" + codePage() + " cannot carry the long one)");
    return result;
  }
  if (!carried)
    return fail("the path holds characters that " + codePage() +
                " cannot carry, and it has no short form");
  return tooLong("path", word, longBytes, ", and it has no short form");
}

Result Name(const std::string& utf8, bool subscribing) {
  Result result = Text(utf8, "--name");
  if (!result.ok) return result;
  // The longer of the two listener commands bounds a name we subscribe
  // with; a name query's answer bounds any name.
  const size_t room = subscribing ? std::min(Room("addeventlistener"), Room("removeeventlistener"))
                                  : kMaxPackedBytes;
  if (result.text.size() > room)
    return fail("--name is too long: a name may have at most " + std::to_string(room) +
                " bytes, this one has " + std::to_string(result.text.size()));
  return result;
}

bool LocalFileMissing(const std::string& utf8) {
  // A URL is the player's to read, not ours.
  if (utf8.find("://") != std::string::npos) return false;
  std::wstring path = Wide(utf8);
  if (isRelative(path)) path = fullPath(path);
  return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace CtlWireText
