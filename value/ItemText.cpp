// Item::toText: the one-line display text of an Item,
// "Item(%s,Label(%d),%s)<option=%s><flags=%x><array=%s>". It only reads.
// Every "%s" takes its text as a C string, up to the first NUL, as printf
// would.
#include <charconv>
#include <string>

#include "value/Item.h"
#include "value/MbText.h"

namespace {

// %x: lower-case hexadecimal, no prefix, no leading zeros.
std::string hexText(std::uint32_t word) {
  char buffer[8];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, word, 16);
  return std::string(buffer, result.ptr);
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
