// ValueNodePool's take, give, count and drain over the 32-node free list
// behind array entries. Plain storage with no destructor, so arrays
// destroyed during static destruction can still give their nodes back.
#include "value/ValueNodePool.h"

#include <new>

#include "value/Value.h"

namespace {

void* slots[ValueNodePool::capacity];
std::int32_t held = 0;

}  // namespace

void* ValueNodePool::take() {
  if (held > 0) return slots[--held];
  return ::operator new(sizeof(Value));
}

void ValueNodePool::give(Value* node) noexcept {
  if (node == nullptr) return;
  if (held < capacity)
    slots[held++] = node;
  else
    ::operator delete(node);
}

std::int32_t ValueNodePool::count() noexcept { return held; }

void ValueNodePool::drain() noexcept {
  while (held > 0) ::operator delete(slots[--held]);
}
