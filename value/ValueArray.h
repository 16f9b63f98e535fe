// ValueArray: the associative array behind an Array value. Entries are only
// added (getOrInsert), never removed; an entry whose value is Nul is dead.
// Key and value live in separate pooled nodes that never move, so references
// from getOrInsert stay valid until the array is destroyed.
#pragma once

#include <cstdint>
#include <string>

#include "value/Value.h"

struct ValuePair {
  Value* key;    // owned node from the ValueNodePool
  Value* value;  // owned node from the ValueNodePool
};

// Serial number of the next array made (by creation or by copy). It rises
// by one for every array and is never reset, wrapping at 32 bits; tests set
// it to replay a run's ids.
extern std::int32_t nextArrayId;

// The id of a new array: nextArrayId, which then rises by one. Every array
// id is handed out here: the constructors' and the pack reader's.
std::int32_t takeArrayId() noexcept;

class ValueArray {
 public:
  std::string name;           // never set or read; not copied
  std::int32_t id;            // from nextArrayId
  std::int32_t unsorted = 0;  // set by getOrInsert, cleared by sortAndRewind; never read
  std::int32_t cursor = 0;    // index that next examines first
  std::int32_t count = 0;     // entries, live and dead
  ValuePair* pairs = nullptr;
  std::int32_t capacity = 0;
  std::int32_t growBy = 16;

  ValueArray();
  // New id, same entries (dead ones too) in the same order, same unsorted.
  ValueArray(const ValueArray& source);
  ValueArray& operator=(const ValueArray&) = delete;
  ~ValueArray();

  // The value node of the entry whose key strictly equals key, appended
  // (key copied, value Nul) when there is none. Sets unsorted.
  Value& getOrInsert(const Value& key);
  // Index of the last entry whose key strictly equals key, or -1.
  std::int32_t find(const Value& key) const;
  std::int32_t liveCount() const noexcept;
  // Sorts all pairs by the sort key of their keys (qsort, not stable) and
  // rewinds the walk.
  void sortAndRewind();
  // The value node of the next live entry, its key copied into keyOut; at
  // the end keyOut becomes Nul and sharedNul is returned.
  Value& next(Value& keyOut);

  // The multi-line dump text; only reads.
  std::string dumpText(std::int32_t depth) const;
};
