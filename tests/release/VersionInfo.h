// An exe's version information, read as Explorer's Properties page reads
// it: the fixed numbers, and the strings of the first language that the
// Translation list names.
#pragma once

#include <windows.h>

#include <map>
#include <string>

struct VersionInfo {
  bool found = false;
  VS_FIXEDFILEINFO fixed{};
  WORD language = 0;
  WORD codePage = 0;
  std::map<std::string, std::string> strings;  // FileDescription, ProductName, ...
};

VersionInfo readVersionInfo(const std::string& exePath);
