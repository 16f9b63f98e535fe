// ValueArray::dumpText: the multi-line dump of an array, a header with its
// id and live count, then one line per live entry in stored order, arrays
// held as values nested one indentation step deeper. It only reads (no
// sorting, no walk). Every "%s" takes its text as a C string, up to the
// first NUL, as printf would.
#include <string>

#include "value/MbText.h"
#include "value/ValueArray.h"

namespace {

void appendLineStart(std::string& out, std::int32_t depth) {
  out += "\n| ";
  for (std::int32_t i = 0; i < depth; ++i) out += "  ";
}

}  // namespace

std::string ValueArray::dumpText(std::int32_t depth) const {
  std::string out;
  appendLineStart(out, depth);
  out +=
      "ARRAY <ID=" + std::to_string(id) + "> <ALLOC SIZE=" + std::to_string(liveCount()) + "> ...";
  std::int32_t entryNumber = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    const Value* key = pairs[i].key;
    const Value& value = *pairs[i].value;
    if (key == nullptr || value.type == ValueType::Nul) continue;
    ++entryNumber;
    appendLineStart(out, depth);
    out += std::to_string(entryNumber) + " : [";
    if (value.type == ValueType::Array) {
      out += cString(key->toText());
      out += "] = ";
      out += cString(value.array()->dumpText(depth + 1));
    } else if (key->type == ValueType::Str) {
      out += "\"";
      out += cString(*key->str());
      out += "\"] = ";
      out += cString(value.toText());
    } else {
      out += cString(key->toText());
      out += "] = ";
      out += cString(value.toText());
    }
  }
  out += "  ";
  return out;
}
