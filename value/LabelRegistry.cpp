// LabelRegistry::nameOf and numberOf over a plain list walked front to
// back. Nothing in this system registers a label, so it stays empty for the
// whole run and every lookup reports that nothing is registered.
#include "value/LabelRegistry.h"

#include <vector>

#include "value/MbText.h"

namespace {

struct LabelEntry {
  std::string name;
  std::int32_t number;
};

std::vector<LabelEntry> entries;

}  // namespace

bool LabelRegistry::nameOf(std::int32_t number, std::string& nameOut) {
  for (const LabelEntry& entry : entries) {
    if (entry.number == number) {
      nameOut = entry.name;
      return true;
    }
  }
  return false;
}

bool LabelRegistry::numberOf(std::string_view name, std::int32_t& numberOut) {
  const std::string wanted(name);
  for (const LabelEntry& entry : entries) {
    if (mbEquals(entry.name, wanted)) {
      numberOut = entry.number;
      return true;
    }
  }
  return false;
}
