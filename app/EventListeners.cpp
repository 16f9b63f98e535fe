// EventListeners: a small vector kept in the order the names came, so that
// the oldest is the first to go when the set is full.
#include "app/EventListeners.h"

#include <algorithm>

void EventListeners::add(const std::string& name) {
  if (name.empty()) return;
  remove(name);
  if (names_.size() == kMaxNames) names_.erase(names_.begin());
  names_.push_back(name);
}

void EventListeners::remove(const std::string& name) {
  names_.erase(std::remove(names_.begin(), names_.end(), name), names_.end());
}
