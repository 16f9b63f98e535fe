// A seeded, deterministic stream of hostile WM_COPYDATA messages: kinds 0 to
// 10, sizes 0 to 4096, random bytes with and without a NUL, and packed
// commands that were flipped, cut, repeated, spliced, nested or given wrong
// length fields. None of them reads as a command the player acts on: those
// are drawn again, so that every event the test sees answers one of its own
// well-formed commands.
#pragma once

#include <windows.h>

#include <cstdint>
#include <random>
#include <string>

struct HostileMessage {
  ULONG_PTR kind;
  std::string bytes;  // exactly the cbData bytes
};

class HostileMessages {
 public:
  explicit HostileMessages(std::uint32_t seed) : random_(seed) {}
  HostileMessage next();
  // A number below bound from the same stream, for the caller's own choices.
  std::uint32_t below(std::uint32_t bound) { return random_() % bound; }

 private:
  HostileMessage draw();
  std::string randomBytes(std::size_t size);
  std::string packedSeed();
  std::string mutate(std::string text);
  std::mt19937 random_;  // fully specified by the standard, so every run is the same
};

// Whether the player, taking these bytes as a received text of this kind,
// would act on them as one of its command words.
bool actsAsCommand(const HostileMessage& message);
