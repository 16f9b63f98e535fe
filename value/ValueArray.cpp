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

// True when every sort key is larger than the one before: then there is one
// sorted order, the stored one, and sorting would leave it as it is. With
// ties qsort still runs, since it may reorder them.
bool inStrictOrder(const ValuePair* pairs, std::int32_t count) noexcept {
  for (std::int32_t i = 1; i < count; ++i) {
    if (pairs[i - 1].key->sortKey() >= pairs[i].key->sortKey()) return false;
  }
  return true;
}

}  // namespace

ValueArray::ValueArray() : id(takeArrayId()) {}

ValueArray::ValueArray(const ValueArray& source)
    : id(takeArrayId()), unsorted(source.unsorted), count(0) {
  if (source.count > 0) {
    capacity = source.count;
    makeRoom(source.count);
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
  if (pairs != inlinePairs_) delete[] pairs;
  pairs = nullptr;
  count = 0;
  unsorted = 0;
}

std::int32_t ValueArray::find(const Value& key) const {
  if (count > largestUnindexed && ValueArrayIndex::covers(key)) {
    if (!index_) index_ = std::make_unique<ValueArrayIndex>();
    return index_->find(pairs, count, key);
  }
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
  if (needed > capacity)
    capacity = capacity == 0 ? needed : (capacity + growBy > needed ? capacity + growBy : needed);
  if (needed > room_) makeRoom(needed);
  ValuePair& pair = pairs[count];
  pair.key = newNode(key);
  pair.value = newNulNode();
  ++count;
  if (index_ && ValueArrayIndex::covers(key)) index_->appended(count - 1);
  return *pair.value;
}

// Storage for at least needed pairs and for capacity: inside the array up to
// inlineCapacity, else on the heap, at least doubling each time. The pairs
// held are moved by copying their pointers; heap pairs beyond them are
// zeroed.
void ValueArray::makeRoom(std::int32_t needed) {
  if (capacity <= inlineCapacity && needed <= inlineCapacity) {
    pairs = inlinePairs_;  // already holding any earlier pairs
    room_ = inlineCapacity;
    return;
  }
  std::int32_t room = room_ * 2 > capacity ? room_ * 2 : capacity;
  if (room < needed) room = needed;
  auto* storage = new ValuePair[room];
  const auto held = static_cast<std::size_t>(count);
  if (held > 0) std::memcpy(storage, pairs, sizeof(ValuePair) * held);
  std::memset(storage + held, 0, sizeof(ValuePair) * (static_cast<std::size_t>(room) - held));
  if (pairs != inlinePairs_) delete[] pairs;
  pairs = storage;
  room_ = room;
}

std::int32_t ValueArray::liveCount() const noexcept {
  std::int32_t live = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    if (pairs[i].key != nullptr && pairs[i].value->type != ValueType::Nul) ++live;
  }
  return live;
}

void ValueArray::sortAndRewind() {
  if (!inStrictOrder(pairs, count)) {
    std::qsort(pairs, static_cast<std::size_t>(count), sizeof(ValuePair), comparePairs);
    if (index_) index_->clear();
  }
  unsorted = 0;
  cursor = 0;
}

Value& ValueArray::next(Value& keyOut) {
  const Value* key = nullptr;
  Value& value = nextInPlace(key);
  if (key != nullptr)
    keyOut.assign(*key);
  else
    keyOut.clear();
  return value;
}

Value& ValueArray::nextInPlace(const Value*& keyNode) {
  while (cursor < count) {
    const ValuePair& pair = pairs[cursor++];
    if (pair.key != nullptr && pair.value->type != ValueType::Nul) {
      keyNode = pair.key;
      return *pair.value;
    }
  }
  keyNode = nullptr;
  return sharedNul;
}
