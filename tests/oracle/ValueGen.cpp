// splitmix64 and plain modulo instead of <random> distributions, whose
// results differ between standard libraries.
#include "ValueGen.h"

#include <climits>

#include "value/Item.h"

namespace {

// Refs point here; the target's content never matters to the codec.
Value refTarget(7);

}  // namespace

std::uint32_t ValueGen::below(std::uint32_t bound) {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<std::uint32_t>(z % bound);
}

std::int32_t ValueGen::number() {
  static const std::int32_t special[] = {0, 1, -1, 7, 10, -10, 100, 640, INT_MAX, INT_MIN};
  if (below(2) == 0) return special[below(sizeof special / sizeof special[0])];
  return static_cast<std::int32_t>(below(2001)) - 1000;
}

std::string ValueGen::bytes() {
  static const char* const pieces[] = {
      "a",        "play",           "0", "42", "-",    "x",        "3Int", "0Nul", "Ary",
      "QlmPack:", "QlmPack:2Int42", ",", " ",  "0x1F", "\x82\xa0", "\x81", "\xff"};
  std::string out;
  const std::uint32_t n = below(5);
  for (std::uint32_t i = 0; i < n; ++i) {
    if (below(8) == 0)
      out += '\0';
    else if (below(3) == 0)
      out += static_cast<char>(below(256));
    else
      out += pieces[below(sizeof pieces / sizeof pieces[0])];
  }
  return out;
}

Value ValueGen::value(int depth) {
  Value v;
  const std::uint32_t kind = below(depth > 0 ? 13 : 10);
  switch (kind) {
    case 0:
      v.type = ValueType::Error;
      break;
    case 1:
      break;  // Nul
    case 2:
      v.setInt(number());
      break;
    case 3:
      v.setString(bytes());
      break;
    case 4:
      v.setTimer(number(), number());
      v.setTimerAdjust(static_cast<std::int32_t>(below(2)));
      break;
    case 5:
      v.setPoint({number(), number()});
      break;
    case 6:
      // In place on a Rect, so the order stays as generated (often wrong).
      v.setRect({0, 0, 0, 0});
      v.setRect({number(), number(), number(), number()});
      break;
    case 7:
      v.setLabel(number());
      break;
    case 8:
      v.type = ValueType::Ref;
      v.payload = &refTarget;
      break;
    case 9:
      v.type = static_cast<ValueType>(below(2) == 0 ? 11u : 0xFFFFFFFFu);
      break;
    case 10:
    case 11: {
      const std::uint32_t entries = below(6);
      for (std::uint32_t i = 0; i < entries; ++i) {
        // Mostly small Int keys, so keys repeat and sort keys tie.
        Value key = below(3) == 0 ? value(depth - 1) : Value(static_cast<std::int32_t>(below(5)));
        Value element = below(5) == 0 ? Value() : value(depth - 1);
        v.element(key) = std::move(element);
      }
      if (v.type != ValueType::Array) v.element(Value(0));  // an array with one dead entry
      break;
    }
    default: {
      Item item;
      item.name = bytes();
      item.label = number();
      item.value = value(depth - 1);
      item.option = value(depth - 1);
      item.array = value(depth - 1);
      item.flags = below(3) == 0 ? 2u : static_cast<std::uint32_t>(number());
      v.setItem(item);
      break;
    }
  }
  return v;
}
