// ValueNodePool: a last-in-first-out cache of at most 32 free Value nodes
// (raw memory, not live Values) from which arrays take their key and value
// nodes. Nodes held at exit are not freed (they stay reachable).
#pragma once

#include <cstdint>

struct Value;

class ValueNodePool {
 public:
  static constexpr std::int32_t capacity = 32;

  // Raw memory for one Value: the node given back last, else a new one.
  static void* take();
  // Keeps a cleared node when there is room, else frees it; null is ignored.
  static void give(Value* node) noexcept;
  // Nodes held now, 0 to 32.
  static std::int32_t count() noexcept;
  // Frees every node held; for tests that need an empty pool.
  static void drain() noexcept;
};
