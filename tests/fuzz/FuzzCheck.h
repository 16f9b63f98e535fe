// How a fuzz target reports a broken property: the property's name and the
// two texts that differ on stderr, then abort(), which libFuzzer records as
// a crash with the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

inline void fuzzRequire(bool holds, const char* property, const std::string& left = {},
                        const std::string& right = {}) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n  left:  %s\n  right: %s\n", property, left.c_str(),
               right.c_str());
  std::abort();
}
