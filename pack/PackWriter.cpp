// PackText::pack, encode and encodeItem: the pack writer. One packed value
// per Value, "Unk" for Error, Ref and out-of-range tags, only live Array
// entries and always in sorted order; sorting the arrays in place is the
// one effect writing has on the value. Everything is written straight into
// one buffer, numbers through a stack buffer, and Array and Item bodies in
// place, after room for their length and tag.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

#include "pack/PackText.h"
#include "value/LabelRegistry.h"
#include "value/ValueArray.h"

namespace {

// Room for any int32 or size_t in decimal, and for a Rect body's four.
constexpr std::size_t numberRoom = 24;
constexpr std::size_t rectBodyRoom = 4 * 12;
constexpr std::size_t tagSize = 3;

// Bytes past this many are not worth zeroing room for first: they are
// appended rather than copied into room.
constexpr std::size_t longBytes = 256;

// A number's digits are copied as one block of this many bytes, into room
// that has them; the bytes past the digits are not committed.
constexpr std::size_t digitBlock = 16;

// Texts that travel between windows are shorter than 128 bytes; the first
// room holds one of them and the most that a write asks for beyond its
// bytes, so that a message is written with one allocation.
constexpr std::size_t firstRoom = 128 + numberRoom + tagSize + digitBlock;

// Room left in front of an Array or Item body for its length field and
// tag, before the body's length is known: two digits, as the bodies of the
// messages have. The room is filled afterwards, and widened or narrowed
// when the guess was wrong.
constexpr std::size_t headRoom = 2 + tagSize;

// The text being written, in a string used as a plain buffer: its size is
// the room made so far (zeroed when made), of which the first used() bytes
// hold text. The room doubles when it runs out; a long string body that
// does not fit is appended instead, so that its bytes are written once.
// The string is cut to the text at the end.
class Writer {
 public:
  explicit Writer(std::size_t room) { text_.resize(room); }

  // Room for n bytes after the text: the caller writes there, then commits
  // the bytes that belong to the text.
  char* room(std::size_t n) {
    if (used_ + n > text_.size()) text_.resize(std::max(text_.size() * 2, used_ + n));
    return text_.data() + used_;
  }
  void commit(std::size_t n) noexcept { used_ += n; }

  // The next n bytes of the text, to be filled by the caller.
  char* take(std::size_t n) {
    char* at = room(n);
    commit(n);
    return at;
  }

  void append(std::string_view bytes) {
    if (bytes.size() > longBytes && used_ + bytes.size() > text_.size()) {
      text_.resize(used_);
      text_ += bytes;
      used_ = text_.size();
      text_.resize(text_.capacity());
    } else if (!bytes.empty()) {
      std::memcpy(take(bytes.size()), bytes.data(), bytes.size());
    }
  }

  std::size_t used() const noexcept { return used_; }

  // The size bytes at pos become the given ones, what follows moving along.
  void replace(std::size_t pos, std::size_t size, std::string_view bytes) {
    const std::size_t after = used_ - pos - size;
    if (bytes.size() > size) take(bytes.size() - size);
    if (bytes.size() < size) used_ -= size - bytes.size();
    char* at = text_.data() + pos;
    if (bytes.size() != size) std::memmove(at + bytes.size(), at + size, after);
    std::memcpy(at, bytes.data(), bytes.size());
  }

  std::string finish() && {
    text_.resize(used_);
    return std::move(text_);
  }

 private:
  std::string text_;
  std::size_t used_ = 0;
};

// n in decimal at the front of [at, end), which has room for it.
template <typename Number>
char* writeNumber(char* at, char* end, Number n) {
  return std::to_chars(at, end, n).ptr;
}

// The length field and tag of a body of the given size, at the front of
// head (room for numberRoom + tagSize bytes); the end of what was written.
char* writeHead(char* head, std::size_t size, std::string_view tag) {
  char* end = writeNumber(head, head + numberRoom, size);
  return end + tag.copy(end, tag.size());
}

void appendPacked(Writer& out, std::string_view tag, std::string_view body) {
  if (body.size() > longBytes) {
    char head[numberRoom + tagSize];
    const char* end = writeHead(head, body.size(), tag);
    out.append(std::string_view(head, static_cast<std::size_t>(end - head)));
    out.append(body);
    return;
  }
  char* at = out.room(numberRoom + tagSize + body.size());
  char* end = writeHead(at, body.size(), tag);
  if (!body.empty()) std::memcpy(end, body.data(), body.size());
  out.commit(static_cast<std::size_t>(end - at) + body.size());
}

void appendNumberPacked(Writer& out, std::string_view tag, std::int32_t n) {
  char digits[digitBlock];
  const auto size = static_cast<std::size_t>(writeNumber(digits, digits + digitBlock, n) - digits);
  char* at = out.room(numberRoom + tagSize + digitBlock);
  char* end = writeHead(at, size, tag);
  std::memcpy(end, digits, digitBlock);
  out.commit(static_cast<std::size_t>(end - at) + size);
}

// "%d,%d,..." of the given numbers as the body.
void appendNumbersPacked(Writer& out, std::string_view tag,
                         std::initializer_list<std::int32_t> numbers) {
  char body[rectBodyRoom];
  char* end = body;
  for (std::int32_t n : numbers) {
    if (end != body) *end++ = ',';
    end = writeNumber(end, body + rectBodyRoom, n);
  }
  appendPacked(out, tag, std::string_view(body, static_cast<std::size_t>(end - body)));
}

std::size_t openPacked(Writer& out) {
  const std::size_t start = out.used();
  out.take(headRoom);
  return start;
}

void closePacked(Writer& out, std::size_t start, std::string_view tag) {
  char head[numberRoom + tagSize];
  const char* end = writeHead(head, out.used() - start - headRoom, tag);
  out.replace(start, headRoom, std::string_view(head, static_cast<std::size_t>(end - head)));
}

// Every type that holds no array: writing it changes nothing.
void appendScalar(Writer& out, const Value& v) {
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

void appendEncoded(Writer& out, Value& v);

void appendItemBody(Writer& out, Item& item) {
  appendPacked(out, "Str", item.name);
  appendNumberPacked(out, "Int", item.label);
  appendEncoded(out, item.value);
  appendEncoded(out, item.option);
  appendEncoded(out, item.array);
  appendNumberPacked(out, "Int", static_cast<std::int32_t>(item.flags));
}

void appendArrayBody(Writer& out, ValueArray& array) {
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

void appendEncoded(Writer& out, Value& v) {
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

}  // namespace

std::string PackText::pack(Value& v) {
  if (v.type == ValueType::Str) {
    // A Str, the one value that may be long on its own, is written in one
    // piece without a Writer's room.
    const std::string& body = *v.str();
    char head[numberRoom + tagSize];
    char* end = writeHead(head, body.size(), "Str");
    std::string out;
    out.reserve(prefix.size() + static_cast<std::size_t>(end - head) + body.size());
    out += prefix;
    out.append(head, end);
    out += body;
    return out;
  }
  Writer out(firstRoom);
  out.append(prefix);
  appendEncoded(out, v);
  return std::move(out).finish();
}

std::string PackText::encode(Value& v) {
  Writer out(firstRoom);
  appendEncoded(out, v);
  return std::move(out).finish();
}

std::string PackText::encodeItem(Item& item) {
  Writer out(firstRoom);
  appendItemBody(out, item);
  return std::move(out).finish();
}
