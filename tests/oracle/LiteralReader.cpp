// LiteralReader::unpack and skipPacked, with the same nesting limit as the
// real reader (PackText::maxDepth), so that deep texts can be compared too.
// Numbers are read by copies of the number readers as they were before the
// codec was tuned (the general multibyte search, a text per number), so
// that comparing the two readers checks the tuned ones as well.
#include "LiteralReader.h"

#include <algorithm>

#include "pack/PackText.h"
#include "value/Item.h"
#include "value/LabelRegistry.h"
#include "value/MbText.h"

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The C library's decimal reading, wrapping at 32 bits.
std::int32_t decimalNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::uint32_t result = 0;
  for (; i < text.size() && isDigit(text[i]); ++i)
    result = result * 10u + static_cast<std::uint32_t>(text[i] - '0');
  return static_cast<std::int32_t>(negative ? 0u - result : result);
}

std::int32_t parseNumber(std::string_view text) {
  text = cString(text);
  if (text.size() < 3 || text[0] != '0' || text[1] != 'x') return decimalNumber(text);
  std::uint32_t result = 0;
  for (char c : text.substr(2)) {
    std::uint32_t digit;
    if (isDigit(c))
      digit = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    else
      return 0;
    result = result * 16u + digit;
  }
  return static_cast<std::int32_t>(result);
}

std::int32_t takeNumber(std::string& text) {
  const std::size_t at = mbFindOneOf(text, "0123456789");
  if (at == std::string::npos) {
    text.clear();
    return 0;
  }
  std::string number = at > 0 && text[at - 1] == '-' ? "-" : "";
  std::size_t end = at;
  while (end < text.size() && isDigit(text[end])) ++end;
  number.append(text, at, end - at);
  text.erase(0, end);
  return decimalNumber(number);
}

// toInt, with a Str read by the parseNumber above.
std::int32_t toInt(const Value& v) {
  return v.type == ValueType::Str ? parseNumber(*v.str()) : v.toInt();
}

Value decode(std::string text, int level);

// Fills item rather than returning it, so that no copy but setItem's
// (which gives the arrays inside fresh ids) happens on the way.
void decodeItem(Item& item, std::string text, int level) {
  std::string rest = text;
  item.name = decode(rest, level).toText();
  LiteralReader::skipPacked(rest);
  item.label = toInt(decode(rest, level));
  LiteralReader::skipPacked(rest);
  item.value.assign(decode(rest, level));
  LiteralReader::skipPacked(rest);
  item.option.assign(decode(rest, level));
  LiteralReader::skipPacked(rest);
  item.array.assign(decode(rest, level));
  LiteralReader::skipPacked(rest);
  item.flags = static_cast<std::uint32_t>(toInt(decode(rest, level)));
  LiteralReader::skipPacked(rest);
}

Value decode(std::string text, int level) {
  Value result;
  if (level > PackText::maxDepth) return result;
  const std::int32_t n = takeNumber(text);
  const std::string tag = text.substr(0, 3);
  std::string body;
  if (n > 0 && text.size() > 3) body = text.substr(3, static_cast<std::size_t>(n));
  if (tag.size() < 3) return result;
  if (mbEquals(tag, "Nul")) {
  } else if (mbEquals(tag, "Int")) {
    result.setInt(parseNumber(body));
  } else if (mbEquals(tag, "Str")) {
    result.setString(body);
  } else if (mbEquals(tag, "Pnt")) {
    // toPoint of a Str holding the body: two numbers from a copy of it.
    std::string rest = body;
    const std::int32_t x = takeNumber(rest);
    const std::int32_t y = takeNumber(rest);
    result.setPoint({x, y});
  } else if (mbEquals(tag, "Rct")) {
    // toRect of a Str holding the body: four numbers, then normalised.
    std::string rest = body;
    RectData r;
    r.left = takeNumber(rest);
    r.top = takeNumber(rest);
    r.right = takeNumber(rest);
    r.bottom = takeNumber(rest);
    normalizeRect(r);
    result.setRect(r);
  } else if (mbEquals(tag, "Tmr")) {
    std::string rest = body;
    const std::int32_t first = takeNumber(rest);
    const std::int32_t second = takeNumber(rest);
    const std::int32_t third = takeNumber(rest);
    result.setTimer(first, second);
    result.setTimerAdjust(third);
  } else if (mbEquals(tag, "Itm")) {
    Item item;
    decodeItem(item, body, level + 1);
    result.setItem(item);
  } else if (mbEquals(tag, "Lbl")) {
    result.setLabel(parseNumber(body));
  } else if (mbEquals(tag, "LbN")) {
    std::int32_t number = 0;
    if (LabelRegistry::numberOf(body, number)) result.setLabel(number);
  } else if (mbEquals(tag, "Ary") && !body.empty()) {
    std::string rest = body;
    while (!rest.empty()) {
      const Value key = decode(rest, level + 1);
      LiteralReader::skipPacked(rest);
      const Value value = decode(rest, level + 1);
      LiteralReader::skipPacked(rest);
      result.element(key).assign(value);
    }
  }
  return result;
}

}  // namespace

Value LiteralReader::unpack(const Value& v) {
  if (v.type != ValueType::Str) return Value();
  const std::string& s = *v.str();
  if (s.size() >= 8 && s.substr(0, 8) == "QlmPack:") return decode(s.substr(8), 1);
  return Value(std::string_view(s));
}

void LiteralReader::skipPacked(std::string& rest) {
  const std::int32_t n = takeNumber(rest);
  const auto drop = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 3u);
  if (drop > 0) rest.erase(0, std::min(static_cast<std::size_t>(drop), rest.size()));
}
