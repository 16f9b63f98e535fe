// EventListeners: the unique names that asked, with "addeventlistener", for
// every event the player sends, beside the one target that "setuniquename"
// sets. The set is bounded: at most kMaxNames names, and adding one more
// drops the oldest. Names compare byte for byte, letter case included, as
// the target's does; a name added again is kept once, as the newest.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class EventListeners {
 public:
  // A listener that ends without removing itself costs a slot until newer
  // ones push it out; 16 leaves room for every tool a person runs at once.
  static constexpr size_t kMaxNames = 16;

  // An empty name matches no peer, so it takes no slot.
  void add(const std::string& name);
  void remove(const std::string& name);
  bool empty() const { return names_.empty(); }
  // Oldest first.
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
};
