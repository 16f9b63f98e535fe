// PackText::pack, encode and encodeItem: the pack writer. One packed value
// per Value, "Unk" for Error, Ref and out-of-range tags, only live Array
// entries and always in sorted order; sorting the arrays in place is the
// one effect writing has on the value. Everything is written straight into
// one output text, numbers through a stack buffer, and Array and Item
// bodies in place, after room for their length and tag.
#include <charconv>
#include <string>

#include "pack/PackText.h"
#include "value/LabelRegistry.h"
#include "value/ValueArray.h"

namespace {

// Room for any int32 or size_t in decimal, and for a Rect body's four.
constexpr std::size_t numberRoom = 24;
constexpr std::size_t rectBodyRoom = 4 * 12;

// n in decimal at the front of [at, end), which has room for it.
template <typename Number>
char* writeNumber(char* at, char* end, Number n) {
  return std::to_chars(at, end, n).ptr;
}

// The length field and tag of a body of the given size, at the front of
// head (room for numberRoom + 3 bytes); the end of what was written.
char* writeHead(char* head, std::size_t size, std::string_view tag) {
  char* end = writeNumber(head, head + numberRoom, size);
  return end + tag.copy(end, tag.size());
}

void appendPacked(std::string& out, std::string_view tag, std::string_view body) {
  char head[numberRoom + 3];
  out.append(head, writeHead(head, body.size(), tag));
  out += body;
}

void appendNumberPacked(std::string& out, std::string_view tag, std::int32_t n) {
  char body[numberRoom];
  const char* end = writeNumber(body, body + numberRoom, n);
  appendPacked(out, tag, std::string_view(body, static_cast<std::size_t>(end - body)));
}

// "%d,%d,..." of the given numbers as the body.
void appendNumbersPacked(std::string& out, std::string_view tag,
                         std::initializer_list<std::int32_t> numbers) {
  char body[rectBodyRoom];
  char* end = body;
  for (std::int32_t n : numbers) {
    if (end != body) *end++ = ',';
    end = writeNumber(end, body + rectBodyRoom, n);
  }
  appendPacked(out, tag, std::string_view(body, static_cast<std::size_t>(end - body)));
}

// Room left in front of an Array or Item body for its length field and
// tag, before the body's length is known: two digits, as the bodies of the
// messages have. The room is then filled, or widened or narrowed when the
// guess was wrong.
constexpr std::size_t headRoom = 2 + 3;

std::size_t openPacked(std::string& out) {
  const std::size_t start = out.size();
  out.append(headRoom, '\0');
  return start;
}

void closePacked(std::string& out, std::size_t start, std::string_view tag) {
  char head[numberRoom + 3];
  const char* end = writeHead(head, out.size() - start - headRoom, tag);
  out.replace(start, headRoom, head, static_cast<std::size_t>(end - head));
}

// Every type that holds no array: writing it changes nothing.
void appendScalar(std::string& out, const Value& v) {
  switch (v.type) {
    case ValueType::Nul:
      appendPacked(out, "Nul", "");
      break;
    case ValueType::Int:
      appendNumberPacked(out, "Int", v.number);
      break;
    case ValueType::Str:
      appendPacked(out, "Str", *v.str());
      break;
    case ValueType::Timer:
      appendNumbersPacked(out, "Tmr", {v.timer()->first, v.timer()->second, v.timer()->adjust});
      break;
    case ValueType::Point:
      appendNumbersPacked(out, "Pnt", {v.point()->x, v.point()->y});
      break;
    case ValueType::Rect:
      appendNumbersPacked(out, "Rct",
                          {v.rect()->left, v.rect()->top, v.rect()->right, v.rect()->bottom});
      break;
    case ValueType::Label: {
      std::string name;
      if (LabelRegistry::nameOf(v.number, name))
        appendPacked(out, "LbN", name);
      else
        appendNumberPacked(out, "Lbl", v.number);
      break;
    }
    default:  // Error, Ref and out-of-range tags: the peers have no form for them
      appendPacked(out, "Unk", "");
      break;
  }
}

void appendEncoded(std::string& out, Value& v);

void appendItemBody(std::string& out, Item& item) {
  appendPacked(out, "Str", item.name);
  appendNumberPacked(out, "Int", item.label);
  appendEncoded(out, item.value);
  appendEncoded(out, item.option);
  appendEncoded(out, item.array);
  appendNumberPacked(out, "Int", static_cast<std::int32_t>(item.flags));
}

void appendArrayBody(std::string& out, ValueArray& array) {
  array.sortAndRewind();
  for (;;) {
    const Value* key = nullptr;
    Value& value = array.nextInPlace(key);
    if (value.type == ValueType::Nul) break;
    // An Array key, or an Item key holding one, is written from a copy, so
    // that the stored key keeps its order; any other key is written as it
    // is stored, which changes nothing. The value is written in place and
    // so sorted there.
    if (key->type == ValueType::Array || key->type == ValueType::Item) {
      Value copy(*key);
      appendEncoded(out, copy);
    } else {
      appendScalar(out, *key);
    }
    appendEncoded(out, value);
  }
}

void appendEncoded(std::string& out, Value& v) {
  switch (v.type) {
    case ValueType::Array: {
      const std::size_t start = openPacked(out);
      appendArrayBody(out, *v.array());
      closePacked(out, start, "Ary");
      break;
    }
    case ValueType::Item: {
      const std::size_t start = openPacked(out);
      appendItemBody(out, *v.item());
      closePacked(out, start, "Itm");
      break;
    }
    default:
      appendScalar(out, v);
      break;
  }
}

// Room for the whole text: a Str's size is known at once; anything else
// starts with the room of a text that travels between windows (they are
// shorter than 128 bytes).
std::size_t expectedSize(const Value& v) {
  constexpr std::size_t usualTextSize = 128;
  if (v.type != ValueType::Str) return usualTextSize;
  return PackText::prefix.size() + numberRoom + 3 + v.str()->size();
}

}  // namespace

std::string PackText::pack(Value& v) {
  std::string out;
  out.reserve(expectedSize(v));
  out += prefix;
  appendEncoded(out, v);
  return out;
}

std::string PackText::encode(Value& v) {
  std::string out;
  appendEncoded(out, v);
  return out;
}

std::string PackText::encodeItem(Item& item) {
  std::string body;
  appendItemBody(body, item);
  return body;
}
