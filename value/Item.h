// Item: the record behind an Item value, a named, labelled entry with three
// owned Values and a flags word (2 when new or cleared). Copies are deep;
// equality always compares the three Values loosely.
#pragma once

#include <cstdint>
#include <string>

#include "value/Value.h"

struct Item {
  std::string name;
  std::int32_t label = 0;
  Value value;
  Value option;
  Value array;
  std::uint32_t flags = 2;

  Item() = default;
  Item(const Item& source);
  Item& operator=(const Item& source) { return assign(source); }
  // Members are destroyed in the order array, option, value, name.
  ~Item() = default;

  void clear() noexcept;
  // A deep copy of every field; source may lie inside this item.
  Item& assign(const Item& source);
  // Name, label, array, value, option, flags, in this order; Values loosely.
  // Arrays inside may be sorted or gain dead entries (see Value::equals).
  bool equals(const Item& other) const;
  // "Item(%s,Label(%d),%s)<option=%s><flags=%x><array=%s>".
  std::string toText() const;
};
