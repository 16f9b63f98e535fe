// ValueArrayIndex::covers, find, appended and clear: a hash table with
// linear probing from the hash of a key to the last entry holding that key.
// Hashes follow strict equality: the type, then the number, the bytes up to
// the first NUL, or the fields of the payload.
#include "value/ValueArrayIndex.h"

#include <string_view>

#include "value/MbText.h"
#include "value/ValueArray.h"

namespace {

// The table grows before it is half full, so probes stay short.
constexpr std::size_t firstTableSize = 64;
constexpr std::int32_t noEntry = -1;

// Words are mixed in with the finaliser of MurmurHash3, a string's bytes
// with FNV-1a first.
constexpr std::uint32_t fnvOffset = 2166136261u;
constexpr std::uint32_t fnvPrime = 16777619u;

std::uint32_t mix(std::uint32_t hash, std::int32_t word) noexcept {
  hash ^= static_cast<std::uint32_t>(word);
  hash ^= hash >> 16;
  hash *= 0x85EBCA6Bu;
  hash ^= hash >> 13;
  hash *= 0xC2B2AE35u;
  return hash ^ (hash >> 16);
}

std::uint32_t keyHash(const Value& key) noexcept {
  const std::uint32_t hash = static_cast<std::uint32_t>(key.type) << 24;
  switch (key.type) {
    case ValueType::Int:
    case ValueType::Label:
      return mix(hash, key.number);
    case ValueType::Str: {
      std::uint32_t bytes = fnvOffset;
      for (char c : cString(*key.str())) bytes = (bytes ^ static_cast<unsigned char>(c)) * fnvPrime;
      return mix(hash, static_cast<std::int32_t>(bytes));
    }
    case ValueType::Timer:
      return mix(mix(mix(hash, key.timer()->first), key.timer()->second), key.timer()->adjust);
    case ValueType::Point:
      return mix(mix(hash, key.point()->x), key.point()->y);
    case ValueType::Rect:
      return mix(mix(mix(mix(hash, key.rect()->left), key.rect()->top), key.rect()->right),
                 key.rect()->bottom);
    default:  // Nul: all Nul keys are equal
      return mix(hash, 0);
  }
}

// Strict equality of a stored key (on the left, as the scan compares) and
// a covered key, with the common Int case spelled out.
bool sameKey(const Value& stored, const Value& key) {
  if (stored.type != key.type) return false;
  if (key.type == ValueType::Int) return stored.number == key.number;
  return stored.equals(key);
}

}  // namespace

bool ValueArrayIndex::covers(const Value& key) noexcept {
  switch (key.type) {
    case ValueType::Nul:
    case ValueType::Int:
    case ValueType::Str:
    case ValueType::Timer:
    case ValueType::Point:
    case ValueType::Rect:
    case ValueType::Label:
      return true;
    default:  // Error, Array, Item, Ref and out-of-range tags
      return false;
  }
}

std::int32_t ValueArrayIndex::find(const ValuePair* pairs, std::int32_t count, const Value& key) {
  while (taken_ < count) add(pairs, taken_++);
  growIfFull();  // room for the entry a miss is followed by
  const std::uint32_t hash = keyHash(key);
  const std::size_t at = probe(pairs, key, hash);
  const std::int32_t entry = slots_[at].entry;
  if (entry == noEntry) {
    missFor_ = count;
    missHash_ = hash;
    missSlot_ = at;
  }
  return entry;
}

void ValueArrayIndex::appended(std::int32_t entry) {
  if (entry != missFor_ || entry != taken_) return;  // taken in by a later find
  slots_[missSlot_] = {missHash_, entry};
  ++used_;
  ++taken_;
  missFor_ = -1;
}

void ValueArrayIndex::clear() noexcept {
  slots_.clear();
  used_ = 0;
  taken_ = 0;
  missFor_ = -1;
}

// The slot of the entry whose key strictly equals key, or the empty slot
// where it would go.
std::size_t ValueArrayIndex::probe(const ValuePair* pairs, const Value& key,
                                   std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.entry == noEntry) return at;
    if (slot.hash == hash && sameKey(*pairs[slot.entry].key, key)) return at;
  }
}

std::size_t ValueArrayIndex::emptySlot(std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  while (slots_[at].entry != noEntry) at = (at + 1) & mask;
  return at;
}

// Takes in one entry; of two entries with equal keys the later one wins,
// as in the scan from the end.
void ValueArrayIndex::add(const ValuePair* pairs, std::int32_t entry) {
  const Value& key = *pairs[entry].key;
  if (!covers(key)) return;
  growIfFull();
  const std::uint32_t hash = keyHash(key);
  Slot& slot = slots_[probe(pairs, key, hash)];
  if (slot.entry == noEntry) ++used_;
  slot = {hash, entry};
}

// Twice the slots when one more entry would fill half of them; the keys
// held are all different, so each goes to the first empty slot of its
// probe. A remembered miss is no longer where it was.
void ValueArrayIndex::growIfFull() {
  if (static_cast<std::size_t>(used_ + 1) * 2 <= slots_.size()) return;
  std::vector<Slot> old(slots_.empty() ? firstTableSize : slots_.size() * 2, Slot{0, noEntry});
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.entry != noEntry) slots_[emptySlot(slot.hash)] = slot;
  }
  missFor_ = -1;
}
