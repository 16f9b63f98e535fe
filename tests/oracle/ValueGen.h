// Seeded generator of Values of every type, nested, for property tests:
// Error, Ref and out-of-range tags included, arrays with dead entries, keys
// of every type, sort-key ties, unnormalised rects, strings holding digits,
// tags, NULs, the prefix and double-byte characters. The same seed gives the
// same Values on every platform.
#pragma once

#include <cstdint>
#include <string>

#include "value/Value.h"

class ValueGen {
 public:
  explicit ValueGen(std::uint64_t seed) : state_(seed) {}

  // A Value nested at most depth levels below the top.
  Value value(int depth);
  std::string bytes();
  std::uint32_t below(std::uint32_t bound);
  std::int32_t number();

 private:
  std::uint64_t state_;
};
