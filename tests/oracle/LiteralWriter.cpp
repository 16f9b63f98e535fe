// LiteralWriter::pack, encode and encodeItem. Sorting is qsort on every
// array reached, as sortAndRewind did before it learnt to leave arrays that
// are already in strict order alone.
#include "LiteralWriter.h"

#include <cstdlib>
#include <string>

#include "pack/PackText.h"
#include "value/LabelRegistry.h"
#include "value/ValueArray.h"

namespace {

int comparePairs(const void* a, const void* b) {
  const std::int32_t left = static_cast<const ValuePair*>(a)->key->sortKey();
  const std::int32_t right = static_cast<const ValuePair*>(b)->key->sortKey();
  // Comparing instead of subtracting keeps far-apart keys from overflowing. Equal keys give 0, and
  // qsort promises no order among those.
  return (left > right) - (left < right);
}

void sortAndRewind(ValueArray& array) {
  if (array.count > 1)
    std::qsort(array.pairs, static_cast<std::size_t>(array.count), sizeof(ValuePair), comparePairs);
  // Both fields are reset even when the array was too short to sort.
  array.unsorted = 0;
  array.cursor = 0;
}

// The length counts the body's bytes alone, not the tag, so "abc" as a Str becomes "3Strabc"; a
// reader skips the number, then length + 3 bytes.
void appendPacked(std::string& out, std::string_view tag, std::string_view body) {
  const std::string length = std::to_string(body.size());
  out.reserve(out.size() + length.size() + tag.size() + body.size());
  out += length;
  out += tag;
  out += body;
}

std::string numbers(std::initializer_list<std::int32_t> list) {
  std::string out;
  for (std::int32_t n : list) {
    if (!out.empty()) out += ',';
    out += std::to_string(n);
  }
  return out;
}

void appendEncoded(std::string& out, Value& v);

// The reader takes these six elements by position, so their order is part of the format. Value,
// option and array are passed as they are, so arrays inside them are sorted in the caller's item;
// the other three go through temporaries.
void appendItemBody(std::string& out, Item& item) {
  Value name(std::string_view(item.name));
  Value label(item.label);
  // Flags with the top bit set are written as a negative number; the reader's cast back to
  // unsigned restores them.
  Value flags(static_cast<std::int32_t>(item.flags));
  appendEncoded(out, name);
  appendEncoded(out, label);
  appendEncoded(out, item.value);
  appendEncoded(out, item.option);
  appendEncoded(out, item.array);
  appendEncoded(out, flags);
}

void appendArrayBody(std::string& out, ValueArray& array) {
  sortAndRewind(array);
  Value key;
  for (;;) {
    Value& value = array.next(key);
    // A Nul value marks the end of the walk. With no live entry the body stays empty, and the
    // array is written "0Ary".
    if (value.type == ValueType::Nul) break;
    // The key is a copy (an Array key is sorted there, not in place);
    // the value is written from its node and so sorted in place.
    appendEncoded(out, key);
    appendEncoded(out, value);
  }
}

void appendLabel(std::string& out, std::int32_t number) {
  std::string name;
  if (LabelRegistry::nameOf(number, name))
    appendPacked(out, "LbN", name);
  else
    appendPacked(out, "Lbl", std::to_string(number));
}

void appendEncoded(std::string& out, Value& v) {
  switch (v.type) {
    case ValueType::Nul:
      appendPacked(out, "Nul", "");
      break;
    case ValueType::Int:
      appendPacked(out, "Int", std::to_string(v.number));
      break;
    case ValueType::Str:
      appendPacked(out, "Str", *v.str());
      break;
    case ValueType::Timer:
      appendPacked(out, "Tmr", numbers({v.timer()->first, v.timer()->second, v.timer()->adjust}));
      break;
    case ValueType::Point:
      appendPacked(out, "Pnt", numbers({v.point()->x, v.point()->y}));
      break;
    case ValueType::Rect:
      appendPacked(out, "Rct",
                   numbers({v.rect()->left, v.rect()->top, v.rect()->right, v.rect()->bottom}));
      break;
    case ValueType::Label:
      appendLabel(out, v.number);
      break;
    case ValueType::Array: {
      // The body is built apart because its length must precede it.
      std::string body;
      appendArrayBody(body, *v.array());
      appendPacked(out, "Ary", body);
      break;
    }
    case ValueType::Item: {
      std::string body;
      appendItemBody(body, *v.item());
      appendPacked(out, "Itm", body);
      break;
    }
    default:  // Error, Ref and out-of-range tags: the peers have no form for them
      // No reader branch matches this tag, so it reads back as Nul.
      appendPacked(out, "Unk", "");
      break;
  }
}

}  // namespace

// Takes a non-const Value because writing sorts its arrays in place and rewinds their cursors.
std::string LiteralWriter::pack(Value& v) {
  std::string out(PackText::prefix);
  appendEncoded(out, v);
  return out;
}

std::string LiteralWriter::encode(Value& v) {
  std::string out;
  appendEncoded(out, v);
  return out;
}

// Gives just the six elements, without the length and "Itm" that encode puts before them.
std::string LiteralWriter::encodeItem(Item& item) {
  std::string body;
  appendItemBody(body, item);
  return body;
}
