// The GoogleTest name of a table row: its name with every byte that is not a
// letter or a digit made '_', so that "Str of packed text" runs as
// Examples/EncodeTest.WritesPackedValue/Str_of_packed_text.
#pragma once

#include <cctype>
#include <string>

#include <gtest/gtest.h>

template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* c = info.param.name; *c != '\0'; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}
