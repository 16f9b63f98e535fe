// ValueArrayIndex: the key index of a ValueArray of more than 16 entries,
// so that filling a large array takes linear time. It covers only keys
// whose strict equality has no side effects and is an equivalence (Nul,
// Int, Str, Timer, Point, Rect, Label); lookups of other keys, Arrays and
// Items above all, still scan the array, with their side effects. It
// answers exactly as the scan from the end: the last entry whose key
// strictly equals the given one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "value/Value.h"

struct ValuePair;

class ValueArrayIndex {
 public:
  // True when key's type is one the index covers.
  static bool covers(const Value& key) noexcept;

  // The last of the entries 0 to count - 1 whose key strictly equals key
  // (a covered type), or -1. Entries not yet indexed are taken in first.
  std::int32_t find(const ValuePair* pairs, std::int32_t count, const Value& key);
  // The entry just appended for the key that the last find missed: indexed
  // with what that find learnt, without hashing or probing again.
  void appended(std::int32_t entry);
  // Forgets every entry: the array was reordered.
  void clear() noexcept;

 private:
  struct Slot {
    std::uint32_t hash;
    std::int32_t entry;  // -1 for an empty slot
  };

  void add(const ValuePair* pairs, std::int32_t entry);
  void growIfFull();
  std::size_t probe(const ValuePair* pairs, const Value& key, std::uint32_t hash) const;
  std::size_t emptySlot(std::uint32_t hash) const;

  std::vector<Slot> slots_;  // open addressing, a power of two in size
  std::int32_t used_ = 0;    // slots holding an entry
  std::int32_t taken_ = 0;   // entries 0 to taken_ - 1 have been looked at
  // What the last find that missed learnt: the hash and free slot of its
  // key, for the entry that would come next.
  std::int32_t missFor_ = -1;
  std::uint32_t missHash_ = 0;
  std::size_t missSlot_ = 0;
};
