// ValueArray's constructors and destructor, getOrInsert, find, liveCount,
// sortAndRewind and next, and takeArrayId, the array id counter. Pairs hold
// pointers to pooled nodes; growing the pair storage moves only pointers,
// so nodes handed out by getOrInsert and next never move.
#include "value/ValueArray.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "value/ValueNodePool.h"

std::int32_t nextArrayId = 0;

// Serial numbers wrap at 32 bits like every other integer of the library.
std::int32_t takeArrayId() noexcept {
  const std::int32_t id = nextArrayId;
  nextArrayId = static_cast<std::int32_t>(static_cast<std::uint32_t>(id) + 1u);
  return id;
}

namespace {

Value* newNode(const Value& source) { return new (ValueNodePool::take()) Value(source); }

Value* newNulNode() { return new (ValueNodePool::take()) Value(); }

void releaseNode(Value* node) noexcept {
  if (node == nullptr) return;
  node->clear();
  ValueNodePool::give(node);
}

// qsort order: by the sort key of the keys; ties compare equal.
int comparePairs(const void* a, const void* b) {
  const std::int32_t left = static_cast<const ValuePair*>(a)->key->sortKey();
  const std::int32_t right = static_cast<const ValuePair*>(b)->key->sortKey();
  return (left > right) - (left < right);
}

}  // namespace

ValueArray::ValueArray() : id(takeArrayId()) {}

ValueArray::ValueArray(const ValueArray& source)
    : id(takeArrayId()), unsorted(source.unsorted), count(0) {
  if (source.count > 0) {
    pairs = new ValuePair[source.count]();
    capacity = source.count;
  }
  // count grows with every pair made, so a failed copy destroys only those.
  for (std::int32_t i = 0; i < source.count; ++i) {
    pairs[i].key = newNode(*source.pairs[i].key);
    pairs[i].value = newNode(*source.pairs[i].value);
    ++count;
  }
}

ValueArray::~ValueArray() {
  for (std::int32_t i = 0; i < count; ++i) {
    releaseNode(pairs[i].key);
    releaseNode(pairs[i].value);
  }
  delete[] pairs;
  pairs = nullptr;
  count = 0;
  unsorted = 0;
}

std::int32_t ValueArray::find(const Value& key) const {
  for (std::int32_t i = count - 1; i >= 0; --i) {
    if (pairs[i].key->equals(key)) return i;
  }
  return -1;
}

Value& ValueArray::getOrInsert(const Value& key) {
  unsorted = 1;
  const std::int32_t found = find(key);
  if (found >= 0) return *pairs[found].value;

  const std::int32_t needed = count + 1;
  if (needed > capacity) {
    const std::int32_t grown =
        capacity == 0 ? needed : (capacity + growBy > needed ? capacity + growBy : needed);
    auto* storage = new ValuePair[grown]();
    if (count > 0) std::memcpy(storage, pairs, sizeof(ValuePair) * static_cast<std::size_t>(count));
    delete[] pairs;
    pairs = storage;
    capacity = grown;
  }
  ValuePair& pair = pairs[count];
  pair.key = newNode(key);
  pair.value = newNulNode();
  ++count;
  return *pair.value;
}

std::int32_t ValueArray::liveCount() const noexcept {
  std::int32_t live = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    if (pairs[i].key != nullptr && pairs[i].value->type != ValueType::Nul) ++live;
  }
  return live;
}

void ValueArray::sortAndRewind() {
  if (count > 1)
    std::qsort(pairs, static_cast<std::size_t>(count), sizeof(ValuePair), comparePairs);
  unsorted = 0;
  cursor = 0;
}

Value& ValueArray::next(Value& keyOut) {
  while (cursor < count) {
    const ValuePair& pair = pairs[cursor++];
    if (pair.key != nullptr && pair.value->type != ValueType::Nul) {
      keyOut.assign(*pair.key);
      return *pair.value;
    }
  }
  keyOut.clear();
  return sharedNul;
}
