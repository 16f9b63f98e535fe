// Conversions of a Value to an integer, a point, a rectangle and a display
// text, and the two number readers they share with the codec.
// Arithmetic is done on unsigned 32-bit words so that it wraps as the wire
// rules ask, without signed overflow.
#include "value/ValueConvert.h"

#include <string_view>

#include "value/Item.h"
#include "value/LabelRegistry.h"
#include "value/MbText.h"
#include "value/Value.h"
#include "value/ValueArray.h"

namespace {

// A Ref chain that leads back to itself would otherwise recurse forever;
// deeper Refs show as the empty text.
constexpr int maxRefDepth = 64;
int refDepth = 0;

// One level of Ref being shown, released however the text ends.
struct RefLevel {
  RefLevel() noexcept { ++refDepth; }
  ~RefLevel() { --refDepth; }
  RefLevel(const RefLevel&) = delete;
  RefLevel& operator=(const RefLevel&) = delete;
};

bool isSpace(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

int hexDigit(char c) noexcept {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text as a C string sees it: up to the first NUL.
std::string_view cString(std::string_view text) noexcept { return text.substr(0, text.find('\0')); }

// atoi as the wire rules want it: white space, one sign, digits; wraps.
std::int32_t decimalNumber(std::string_view text) noexcept {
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
  if (negative) result = 0u - result;
  return static_cast<std::int32_t>(result);
}

std::int32_t difference(std::int32_t high, std::int32_t low) noexcept {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(high) -
                                   static_cast<std::uint32_t>(low));
}

std::string labelText(std::int32_t number) {
  std::string name;
  if (LabelRegistry::nameOf(number, name)) return name;
  return "Label(" + std::to_string(number) + ")";
}

}  // namespace

std::int32_t parseNumber(std::string_view text) {
  text = cString(text);
  if (text.size() < 3 || text[0] != '0' || text[1] != 'x') return decimalNumber(text);
  std::uint32_t result = 0;
  for (char c : text.substr(2)) {
    const int digit = hexDigit(c);
    if (digit < 0) return 0;
    result = result * 16u + static_cast<std::uint32_t>(digit);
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

void normalizeRect(RectData& r) noexcept {
  if (r.left > r.right) {
    const std::int32_t t = r.left;
    r.left = r.right;
    r.right = t;
  }
  if (r.top > r.bottom) {
    const std::int32_t t = r.top;
    r.top = r.bottom;
    r.bottom = t;
  }
}

std::int32_t Value::toInt() const {
  switch (type) {
    case ValueType::Int:
      return number;
    case ValueType::Str:
      return parseNumber(*str());
    case ValueType::Point:
      return point()->x;
    case ValueType::Rect:
      return difference(rect()->right, rect()->left);
    case ValueType::Array:
      return array()->liveCount();
    default:  // Nul, Error, Timer, Label, Item, Ref: a Label's number is its sortKey
      return 0;
  }
}

PointData Value::toPoint() const {
  switch (type) {
    case ValueType::Int:
      return {number, number};
    case ValueType::Str: {
      std::string rest = *str();
      const std::int32_t x = takeNumber(rest);
      const std::int32_t y = takeNumber(rest);
      return {x, y};
    }
    case ValueType::Point:
      return *point();
    case ValueType::Rect:
      return {difference(rect()->right, rect()->left), difference(rect()->bottom, rect()->top)};
    default:
      return {0, 0};
  }
}

RectData Value::toRect() const {
  RectData r{0, 0, 0, 0};
  switch (type) {
    case ValueType::Int:
      r = {0, 0, number, number};
      break;
    case ValueType::Str: {
      std::string rest = *str();
      r.left = takeNumber(rest);
      r.top = takeNumber(rest);
      r.right = takeNumber(rest);
      r.bottom = takeNumber(rest);
      break;
    }
    case ValueType::Point:
      r = {0, 0, point()->x, point()->y};
      break;
    case ValueType::Rect:
      return *rect();
    default:
      return r;
  }
  normalizeRect(r);
  return r;
}

std::string Value::toText() const {
  switch (type) {
    case ValueType::Error:
      return "Error";
    case ValueType::Int:
      return std::to_string(number);
    case ValueType::Str:
      return *str();
    case ValueType::Timer:
      return "Timer(" + std::to_string(timer()->first) + "," + std::to_string(timer()->second) +
             ")<Type=" + (timer()->adjust != 0 ? "Adjust" : "Normal") + ">";
    case ValueType::Point:
      return "(" + std::to_string(point()->x) + "," + std::to_string(point()->y) + ")";
    case ValueType::Rect:
      return "(" + std::to_string(rect()->left) + "," + std::to_string(rect()->top) + ")-(" +
             std::to_string(rect()->right) + "," + std::to_string(rect()->bottom) + ")";
    case ValueType::Label:
      return labelText(number);
    case ValueType::Array:
      return array()->dumpText(0);
    case ValueType::Item:
      return item()->toText();
    case ValueType::Ref: {
      if (refDepth >= maxRefDepth) return std::string();
      const RefLevel level;
      // "Ref(%s)": the target's text as a C string.
      return "Ref(" + std::string(cString(target()->toText())) + ")";
    }
    default:  // Nul and out-of-range tags
      return std::string();
  }
}
