// The display texts of the composite types: Item::toText, one
// line, and ValueArray::dumpText, one line per live entry with nested arrays
// indented. Both only read. Every "%s" of the formats takes its text as a C
// string, up to the first NUL, as printf would.
#include <charconv>
#include <string_view>

#include "value/Item.h"
#include "value/ValueArray.h"

namespace {

std::string_view cString(const std::string& text) noexcept {
  return std::string_view(text).substr(0, text.find('\0'));
}

std::string hexText(std::uint32_t word) {
  char buffer[8];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, word, 16);
  return std::string(buffer, result.ptr);
}

void appendLineStart(std::string& out, std::int32_t depth) {
  out += "\n| ";
  for (std::int32_t i = 0; i < depth; ++i) out += "  ";
}

}  // namespace

std::string Item::toText() const {
  std::string out = "Item(";
  out += cString(name);
  out += ",Label(" + std::to_string(label) + "),";
  out += cString(value.toText());
  out += ")<option=";
  out += cString(option.toText());
  out += "><flags=" + hexText(flags) + "><array=";
  out += cString(array.toText());
  out += ">";
  return out;
}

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
