// LiteralReader::unpack and skipPacked, with the same nesting limit as the
// real reader (PackText::maxDepth), so that deep texts can be compared too.
#include "LiteralReader.h"

#include <algorithm>

#include "pack/PackText.h"
#include "value/Item.h"
#include "value/LabelRegistry.h"
#include "value/MbText.h"
#include "value/NumberText.h"

namespace {

// The text comes by value, so takeNumber eats a copy and the caller's text stays whole; that is
// why each decode of a part is followed by skipPacked on the same text.
Value decode(std::string text, int level);

// Fills item rather than returning it, so that no copy but setItem's
// (which gives the arrays inside fresh ids) happens on the way.
void decodeItem(Item& item, std::string text, int level) {
  // The six fields are read in a fixed order with no names in the text. Once rest runs out, the
  // remaining ones decode as Nul and give an empty name, 0 or Nul.
  std::string rest = text;
  item.name = decode(rest, level).toText();
  LiteralReader::skipPacked(rest);
  item.label = decode(rest, level).toInt();
  LiteralReader::skipPacked(rest);
  item.value.assign(decode(rest, level));
  LiteralReader::skipPacked(rest);
  item.option.assign(decode(rest, level));
  LiteralReader::skipPacked(rest);
  item.array.assign(decode(rest, level));
  LiteralReader::skipPacked(rest);
  item.flags = static_cast<std::uint32_t>(decode(rest, level).toInt());
  LiteralReader::skipPacked(rest);
}

Value decode(std::string text, int level) {
  Value result;
  // Too deep gives Nul without looking at the text; the caller's skipPacked still drops the value
  // whole, so its neighbours are read as usual.
  if (level > PackText::maxDepth) return result;
  const std::int32_t n = takeNumber(text);
  const std::string tag = text.substr(0, 3);
  std::string body;
  // A length past the end is cut by substr, and a zero or negative one leaves the body empty.
  if (n > 0 && text.size() > 3) body = text.substr(3, static_cast<std::size_t>(n));
  if (tag.size() < 3) return result;
  if (mbEquals(tag, "Nul")) {
  } else if (mbEquals(tag, "Int")) {
    result.setInt(parseNumber(body));
  } else if (mbEquals(tag, "Str")) {
    result.setString(body);
  } else if (mbEquals(tag, "Pnt")) {
    Value temporary{std::string_view(body)};
    result.setPoint(temporary.toPoint());
  } else if (mbEquals(tag, "Rct")) {
    Value temporary{std::string_view(body)};
    result.setRect(temporary.toRect());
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
    // A name that is not registered leaves result as Nul.
    if (LabelRegistry::numberOf(body, number)) result.setLabel(number);
  } else if (mbEquals(tag, "Ary") && !body.empty()) {
    std::string rest = body;
    // This ends on any text: skipPacked takes at least the number off rest, or all of it when
    // there is no digit.
    while (!rest.empty()) {
      const Value key = decode(rest, level + 1);
      LiteralReader::skipPacked(rest);
      const Value value = decode(rest, level + 1);
      LiteralReader::skipPacked(rest);
      // The entry is made even for a Nul value, and an equal key later in the text overwrites the
      // earlier value.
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
  // Added unsigned so that a huge length wraps instead of overflowing: 2147483647 + 3 turns
  // negative and drops nothing beyond the number, while -2 + 3 drops one byte.
  const auto drop = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 3u);
  if (drop > 0) rest.erase(0, std::min(static_cast<std::size_t>(drop), rest.size()));
}
