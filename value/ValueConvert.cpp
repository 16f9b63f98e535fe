// Value::toInt, toPoint, toRect and toText: the conversions of a Value to
// an integer, a point, a rectangle and a display text. None of them changes
// anything. Differences of coordinates wrap at 32 bits, like all integer
// arithmetic of the library.
#include <string>
#include <string_view>

#include "value/Item.h"
#include "value/LabelRegistry.h"
#include "value/MbText.h"
#include "value/NumberText.h"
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
    // Built by appending: gcc 12 warns falsely (-Wrestrict) on a literal
    // followed by + and a temporary string.
    case ValueType::Point: {
      std::string text(1, '(');
      text += std::to_string(point()->x) + "," + std::to_string(point()->y) + ")";
      return text;
    }
    case ValueType::Rect: {
      std::string text(1, '(');
      text += std::to_string(rect()->left) + "," + std::to_string(rect()->top) + ")-(" +
              std::to_string(rect()->right) + "," + std::to_string(rect()->bottom) + ")";
      return text;
    }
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
