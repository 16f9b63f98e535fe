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

// One packed value found at an offset of a text: its tag and body, and the
// offset at which skipPacked would leave the text. One scan of the length
// field gives all three.
struct Packed {
  std::string_view tag;  // fewer than three bytes when the text ends early
  std::string_view body;
  std::size_t next;
};

Packed scanPacked(std::string_view text, std::size_t pos) {
  const std::int32_t n = takeNumberAt(text, pos);
  const std::string_view rest = text.substr(pos);
  Packed packed{rest.substr(0, 3), {}, pos};
  // The length field is never checked against the text: the body is what
  // is there, and none for a length of 0 or less.
  if (n > 0 && rest.size() > 3) packed.body = rest.substr(3, static_cast<std::size_t>(n));
  // n + 3 wraps at 32 bits: a length near 2^31 drops nothing.
  const auto drop = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 3u);
  if (drop > 0) packed.next += std::min(static_cast<std::size_t>(drop), rest.size());
  return packed;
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

Value decodeNext(std::string_view text, std::size_t& pos, int level);

void decodeItemInto(Item& item, std::string_view text, int level) {
  std::size_t pos = 0;
  item.name = decodeNext(text, pos, level).toText();
  item.label = decodeNext(text, pos, level).toInt();
  moveAsAssigned(item.value, decodeNext(text, pos, level));
  moveAsAssigned(item.option, decodeNext(text, pos, level));
  moveAsAssigned(item.array, decodeNext(text, pos, level));
  item.flags = static_cast<std::uint32_t>(decodeNext(text, pos, level).toInt());
}

Value decodeArray(std::string_view body, int level) {
  Value result;
  std::size_t pos = 0;
  while (pos < body.size()) {
    Value key = decodeNext(body, pos, level);
    Value value = decodeNext(body, pos, level);
    // The last of two equal keys wins; a Nul value leaves the entry dead.
    moveAsAssigned(result.element(key), std::move(value));
  }
  return result;
}

// The first numbers of body as takeNumber finds them; missing ones are 0.
template <std::size_t N>
void takeNumbers(std::string_view body, std::int32_t (&numbers)[N]) {
  std::size_t pos = 0;
  for (std::int32_t& n : numbers) n = takeNumberAt(body, pos);
}

// A three-byte tag as one number, so that the reader dispatches with one
// switch; tags are compared byte for byte, letter case included.
constexpr std::uint32_t tagCode(std::string_view tag) noexcept {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(tag[0])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(tag[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(tag[2]));
}

// tag has three bytes.
Value decodeTagged(std::string_view tag, std::string_view body, int level) {
  Value v;
  switch (tagCode(tag)) {
    case tagCode("Nul"):
      break;
    case tagCode("Int"):
      v.setInt(parseNumber(body));
      break;
    case tagCode("Str"):
      v.setString(body);
      break;
    case tagCode("Pnt"): {
      // toPoint of a Str holding the body, read from the body itself.
      std::int32_t n[2];
      takeNumbers(body, n);
      v.setPoint({n[0], n[1]});
      break;
    }
    case tagCode("Rct"): {
      // toRect of a Str holding the body; setRect on a Nul Value normalises.
      std::int32_t n[4];
      takeNumbers(body, n);
      v.setRect({n[0], n[1], n[2], n[3]});
      break;
    }
    case tagCode("Tmr"): {
      std::int32_t n[3];
      takeNumbers(body, n);
      v.setTimer(n[0], n[1]);
      v.setTimerAdjust(n[2]);
      break;
    }
    case tagCode("Itm"):
      v.setItem(Item());
      decodeItemInto(*v.item(), body, level + 1);
      renumberAsCopied(v);  // setItem's deep copy of the decoded item
      break;
    case tagCode("Lbl"):
      v.setLabel(parseNumber(body));
      break;
    case tagCode("LbN"): {
      std::int32_t number = 0;
      if (LabelRegistry::numberOf(body, number)) v.setLabel(number);
      break;
    }
    case tagCode("Ary"):
      if (!body.empty()) v = decodeArray(body, level + 1);
      break;
    default:  // any other tag, "Unk" included, stays Nul
      break;
  }
  return v;
}

// The packed value at offset pos of text, read as a value at the given
// level; pos moves on to the packed value after it.
Value decodeNext(std::string_view text, std::size_t& pos, int level) {
  const Packed packed = scanPacked(text, pos);
  pos = packed.next;
  if (level > PackText::maxDepth || packed.tag.size() < 3) return Value();
  return decodeTagged(packed.tag, packed.body, level);
}

}  // namespace

Value PackText::unpack(const Value& v) {
  if (v.type != ValueType::Str) return Value();
  const std::string_view text = *v.str();
  if (text.substr(0, prefix.size()) != prefix) return Value(text);
  std::size_t pos = 0;
  return decodeNext(text.substr(prefix.size()), pos, 1);
}

Value PackText::decode(std::string_view text) {
  std::size_t pos = 0;
  return decodeNext(text, pos, 1);
}

Item PackText::decodeItem(std::string_view text) {
  Item item;
  decodeItemInto(item, text, 2);
  return item;
}

void skipPacked(std::string& rest) { rest.erase(0, scanPacked(rest, 0).next); }
