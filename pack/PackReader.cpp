// PackText::unpack, decode and decodeItem, and skipPacked: the pack reader.
// It works on views of the one text it was given and on offsets into them:
// each packed value is decoded from the view that starts at the offset, and
// cutting it off the front of the rest moves the offset, so the reader runs
// in time linear in its input. Values are moved into place; the one trace
// that copying them would leave, fresh array ids, is given by renumbering
// (arrays show their id in toText, and so in an item name read from an
// array).
#include <algorithm>
#include <string>
#include <string_view>

#include "pack/PackText.h"
#include "value/LabelRegistry.h"
#include "value/NumberText.h"
#include "value/ValueArray.h"

namespace {

// skipPacked on the text variable that text.substr(pos) stands for.
void skipPackedAt(std::string_view text, std::size_t& pos) {
  const std::int32_t n = takeNumberAt(text, pos);
  // n + 3 wraps at 32 bits: a length near 2^31 drops nothing.
  const auto drop = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 3u);
  if (drop > 0) pos += std::min(static_cast<std::size_t>(drop), text.size() - pos);
}

// Gives every array in v the id that a deep copy of v made now would give
// it, in the copy's order: an array before its entries, each key before its
// value, an item's value, option and array in that order.
void renumberAsCopied(Value& v) {
  if (v.type == ValueType::Array) {
    ValueArray& array = *v.array();
    array.id = takeArrayId();
    for (std::int32_t i = 0; i < array.count; ++i) {
      renumberAsCopied(*array.pairs[i].key);
      renumberAsCopied(*array.pairs[i].value);
    }
  } else if (v.type == ValueType::Item) {
    Item& item = *v.item();
    renumberAsCopied(item.value);
    renumberAsCopied(item.option);
    renumberAsCopied(item.array);
  }
}

// to = from, with the ids an assign would have given.
void moveAsAssigned(Value& to, Value&& from) {
  to = std::move(from);
  renumberAsCopied(to);
}

Value decodeAt(std::string_view text, int level);

void decodeItemInto(Item& item, std::string_view text, int level) {
  std::size_t pos = 0;
  auto nextField = [&]() {
    Value field = decodeAt(text.substr(pos), level);
    skipPackedAt(text, pos);
    return field;
  };
  item.name = nextField().toText();
  item.label = nextField().toInt();
  moveAsAssigned(item.value, nextField());
  moveAsAssigned(item.option, nextField());
  moveAsAssigned(item.array, nextField());
  item.flags = static_cast<std::uint32_t>(nextField().toInt());
}

Value decodeArray(std::string_view body, int level) {
  Value result;
  std::size_t pos = 0;
  while (pos < body.size()) {
    Value key = decodeAt(body.substr(pos), level);
    skipPackedAt(body, pos);
    Value value = decodeAt(body.substr(pos), level);
    skipPackedAt(body, pos);
    // The last of two equal keys wins; a Nul value leaves the entry dead.
    moveAsAssigned(result.element(key), std::move(value));
  }
  return result;
}

Value decodeTagged(std::string_view tag, std::string_view body, int level) {
  Value v;
  if (tag == "Nul") {
  } else if (tag == "Int") {
    v.setInt(parseNumber(body));
  } else if (tag == "Str") {
    v.setString(body);
  } else if (tag == "Pnt") {
    v.setPoint(Value(body).toPoint());
  } else if (tag == "Rct") {
    v.setRect(Value(body).toRect());
  } else if (tag == "Tmr") {
    std::size_t pos = 0;
    const std::int32_t first = takeNumberAt(body, pos);
    const std::int32_t second = takeNumberAt(body, pos);
    const std::int32_t adjust = takeNumberAt(body, pos);
    v.setTimer(first, second);
    v.setTimerAdjust(adjust);
  } else if (tag == "Itm") {
    v.setItem(Item());
    decodeItemInto(*v.item(), body, level + 1);
    renumberAsCopied(v);  // setItem's deep copy of the decoded item
  } else if (tag == "Lbl") {
    v.setLabel(parseNumber(body));
  } else if (tag == "LbN") {
    std::int32_t number = 0;
    if (LabelRegistry::numberOf(body, number)) v.setLabel(number);
  } else if (tag == "Ary") {
    if (!body.empty()) v = decodeArray(body, level + 1);
  }
  // Any other tag, "Unk" included, stays Nul.
  return v;
}

// The packed value at the front of text, read as a value at the given level.
Value decodeAt(std::string_view text, int level) {
  if (level > PackText::maxDepth) return Value();
  std::size_t pos = 0;
  const std::int32_t n = takeNumberAt(text, pos);
  const std::string_view rest = text.substr(pos);
  if (rest.size() < 3) return Value();
  const std::string_view afterTag = rest.substr(3);
  const std::size_t length = n > 0 ? static_cast<std::size_t>(n) : 0;
  return decodeTagged(rest.substr(0, 3), afterTag.substr(0, std::min(length, afterTag.size())),
                      level);
}

}  // namespace

Value PackText::unpack(const Value& v) {
  if (v.type != ValueType::Str) return Value();
  const std::string_view text = *v.str();
  if (text.substr(0, prefix.size()) != prefix) return Value(text);
  return decodeAt(text.substr(prefix.size()), 1);
}

Value PackText::decode(std::string_view text) { return decodeAt(text, 1); }

Item PackText::decodeItem(std::string_view text) {
  Item item;
  decodeItemInto(item, text, 2);
  return item;
}

void skipPacked(std::string& rest) {
  std::size_t pos = 0;
  skipPackedAt(rest, pos);
  rest.erase(0, pos);
}
