// LabelRegistry: the global map from label name to label number. Nothing in
// this system fills it, so labels are shown and packed by number; lookups
// are linear walks in the registry's own order, the first match winning.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class LabelRegistry {
 public:
  // True and the name when a name is registered for number.
  static bool nameOf(std::int32_t number, std::string& nameOut);
  // True and the number when name is registered (case-sensitive).
  static bool numberOf(std::string_view name, std::int32_t& numberOut);
};
