// Item's copy constructor, clear, assign and equals (its text is in
// ItemText.cpp). Assignment copies the whole source before replacing
// anything, so an item may be assigned from an item held inside one of its
// own Values.
#include "value/Item.h"

#include <utility>

#include "value/MbText.h"

Item::Item(const Item& source)
    : name(source.name),
      label(source.label),
      value(source.value),
      option(source.option),
      array(source.array),
      flags(source.flags) {}

void Item::clear() noexcept {
  name.clear();
  label = 0;
  value.clear();
  option.clear();
  array.clear();
  flags = 2;
}

Item& Item::assign(const Item& source) {
  if (&source == this) return *this;
  Item copy(source);
  name = std::move(copy.name);
  label = copy.label;
  value = std::move(copy.value);
  option = std::move(copy.option);
  array = std::move(copy.array);
  flags = copy.flags;
  return *this;
}

bool Item::equals(const Item& other) const {
  return mbEquals(name, other.name) && label == other.label && array.looseEquals(other.array) &&
         value.looseEquals(other.value) && option.looseEquals(other.option) && flags == other.flags;
}
