// readVersionInfo: the platform's version API on the file itself, so it sees
// exactly the resource that the build put into the exe.
#include "VersionInfo.h"

#include <cstdio>
#include <vector>

// Loads the exe's whole version resource into a buffer, then looks up the fixed numbers, the first
// Translation pair and the named strings in it. Any failure before the strings returns early with
// found still false, though fixed may already be filled.
VersionInfo readVersionInfo(const std::string& exePath) {
  VersionInfo info;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(exePath.c_str(), &ignored);
  if (size == 0) return info;
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(exePath.c_str(), 0, size, block.data())) return info;
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), "\\", &value, &length) || length < sizeof info.fixed)
    return info;
  info.fixed = *static_cast<VS_FIXEDFILEINFO*>(value);
  if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length) || length < 4)
    return info;
  info.language = static_cast<WORD*>(value)[0];
  info.codePage = static_cast<WORD*>(value)[1];
  info.found = true;
  for (const char* name : {"CompanyName", "FileDescription", "FileVersion", "InternalName",
                           "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion"}) {
    char path[96];
    // Both numbers are four hex digits: language 0x0411 with code page 1200 gives
    // \StringFileInfo\041104b0\CompanyName. A string that isn't there gets no map entry, so a
    // comparison shows it as missing.
    std::snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", info.language, info.codePage,
                  name);
    if (VerQueryValueA(block.data(), path, &value, &length) && length > 0)
      info.strings[name] = static_cast<const char*>(value);
  }
  return info;
}
