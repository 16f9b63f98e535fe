// ValueArray: the associative array behind an Array value. Entries are only
// added (getOrInsert), never removed; an entry whose value is Nul is dead.
// Key and value live in separate pooled nodes that never move, so references
// from getOrInsert stay valid until the array is destroyed. Arrays of more
// than 16 entries find plain keys through an index, in constant time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "value/Value.h"
#include "value/ValueArrayIndex.h"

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
  // Null until the first entry. Only sortAndRewind reorders the pairs and
  // no operation changes a stored key: the index relies on both.
  ValuePair* pairs = nullptr;
  // The pairs the array has made room for: 0, then exactly the first need,
  // then growBy more whenever it is full, and for a copy its count. The
  // storage behind it may hold more: it doubles, so that filling a large
  // array moves each pair a bounded number of times.
  std::int32_t capacity = 0;
  std::int32_t growBy = 16;

  // Up to this capacity (the first two growth steps, 1 and 1 + growBy) the
  // pairs live inside the array: a message allocates no pair storage.
  static constexpr std::int32_t inlineCapacity = 17;
  // Arrays of up to this many entries never build an index.
  static constexpr std::int32_t largestUnindexed = 16;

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
  // next without the copy of the key: keyNode points at the stored key node
  // (null at the end). For walks that only read the keys.
  Value& nextInPlace(const Value*& keyNode);

  // The multi-line dump text; only reads.
  std::string dumpText(std::int32_t depth) const;

  // Whether a key index has been built, for tests.
  bool hasIndex() const noexcept { return index_ != nullptr; }

 private:
  void makeRoom(std::int32_t needed);

  std::int32_t room_ = 0;  // pairs the storage holds, capacity or more
  // Only pairs 0 to count - 1 are ever read, so these start uninitialised.
  ValuePair inlinePairs_[inlineCapacity];
  // Built by the first lookup of a plain key past 16 entries; emptied when
  // sorting reorders the pairs.
  mutable std::unique_ptr<ValueArrayIndex> index_;
};
