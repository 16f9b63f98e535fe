// Value's constructors, clear, assign, the setters (setInt to setItem),
// element and sortKey, and the sharedNul that ends every array walk. Every
// path that replaces a payload builds the new one first and releases the
// old one last, so an argument living inside the old payload stays readable
// for as long as it is needed.
#include "value/Value.h"

#include <utility>

#include "value/Item.h"
#include "value/ValueArray.h"

Value sharedNul;

namespace {

// Fills a Nul-state destination with a deep copy of source's words; the
// destination owns nothing yet, so nothing is released.
void copyInto(Value& to, const Value& source) {
  to.type = source.type;
  switch (source.type) {
    case ValueType::Error:
    case ValueType::Nul:
      break;
    case ValueType::Int:
    case ValueType::Label:
      to.number = source.number;
      break;
    case ValueType::Str:
      to.payload = new std::string(*source.str());
      break;
    case ValueType::Timer:
      to.payload = new TimerData(*source.timer());
      break;
    case ValueType::Point:
      to.payload = new PointData(*source.point());
      break;
    case ValueType::Rect:
      to.payload = new RectData(*source.rect());
      break;
    case ValueType::Array:
      to.payload = new ValueArray(*source.array());
      break;
    case ValueType::Item:
      to.payload = new Item(*source.item());
      break;
    case ValueType::Ref:
      to.payload = source.payload;
      break;
    default:
      to.type = ValueType::Nul;
      break;
  }
}

}  // namespace

Value::Value(std::string_view s) : payload(new std::string(s)), type(ValueType::Str) {}

Value::Value(const Value& source) { copyInto(*this, source); }

Value::Value(Value&& source) noexcept
    : number(source.number), payload(source.payload), type(source.type) {
  source.type = ValueType::Nul;
}

Value& Value::operator=(Value&& source) noexcept {
  if (&source == this) return *this;
  // source may live inside our payload: take its words before releasing.
  const std::int32_t n = source.number;
  void* const p = source.payload;
  const ValueType t = source.type;
  source.type = ValueType::Nul;
  clear();
  number = n;
  payload = p;
  type = t;
  return *this;
}

void Value::release() noexcept {
  switch (type) {
    case ValueType::Str:
      delete str();
      break;
    case ValueType::Timer:
      delete timer();
      break;
    case ValueType::Point:
      delete point();
      break;
    case ValueType::Rect:
      delete rect();
      break;
    case ValueType::Array:
      delete array();
      break;
    case ValueType::Item:
      delete item();
      break;
    default:  // Error, Int, Label, Ref and out-of-range tags own nothing
      break;
  }
  type = ValueType::Nul;
}

Value& Value::assign(const Value& source) {
  if (&source == this) return *this;
  Value copy(source);
  *this = std::move(copy);
  return *this;
}

void Value::setInt(std::int32_t n) {
  if (type != ValueType::Int) {
    clear();
    type = ValueType::Int;
  }
  number = n;
}

std::string& Value::setString(std::string_view s) {
  if (type == ValueType::Str) {
    str()->assign(s.data(), s.size());  // assign copes with s viewing the string itself
    return *str();
  }
  auto* fresh = new std::string(s);  // before the old payload, which s may view
  clear();
  type = ValueType::Str;
  payload = fresh;
  return *fresh;
}

RectData& Value::setRect(const RectData& r) {
  if (type == ValueType::Rect) {
    *rect() = RectData(r);
    return *rect();
  }
  auto* fresh = new RectData(r);
  normalizeRect(*fresh);
  clear();
  type = ValueType::Rect;
  payload = fresh;
  return *fresh;
}

PointData& Value::setPoint(const PointData& p) {
  if (type == ValueType::Point) {
    *point() = PointData(p);
    return *point();
  }
  auto* fresh = new PointData(p);
  clear();
  type = ValueType::Point;
  payload = fresh;
  return *fresh;
}

Value& Value::setTimer(std::int32_t first, std::int32_t second) {
  auto* fresh = new TimerData{first, second, 0};
  clear();
  type = ValueType::Timer;
  payload = fresh;
  return *this;
}

void Value::setTimerAdjust(std::int32_t flag) {
  if (type == ValueType::Timer) timer()->adjust = flag != 0 ? 1 : 0;
}

Value& Value::setLabel(std::int32_t n) {
  clear();
  type = ValueType::Label;
  number = n;
  return *this;
}

Value& Value::setItem(const Item& source) {
  auto* fresh = new Item(source);  // before the old payload, which may hold source
  clear();
  type = ValueType::Item;
  payload = fresh;
  return *this;
}

Value& Value::element(const Value& key) {
  if (type == ValueType::Array) return array()->getOrInsert(key);
  if (type != ValueType::Nul) {
    // The key may live inside the content being discarded: keep that
    // content alive until the new array holds its copy of the key.
    Value discarded(std::move(*this));
    return element(key);
  }
  auto* fresh = new ValueArray();
  type = ValueType::Array;
  payload = fresh;
  return fresh->getOrInsert(key);
}

std::int32_t Value::sortKey() const noexcept {
  return type == ValueType::Int || type == ValueType::Label ? number : 0;
}
