// ComRef: holds at most one reference to a COM interface and drops it when
// it goes out of scope or is reset, so that no path of an operation can
// leave an interface it asked for behind. It never adds a reference: it
// takes over the one that QueryInterface or a factory handed out.
#pragma once

template <class Interface>
class ComRef {
 public:
  ComRef() = default;
  explicit ComRef(Interface* taken) : held_(taken) {}
  ~ComRef() { reset(); }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ComRef(ComRef&& other) noexcept : held_(other.held_) { other.held_ = nullptr; }
  ComRef& operator=(ComRef&& other) noexcept {
    if (this != &other) {
      reset();
      held_ = other.held_;
      other.held_ = nullptr;
    }
    return *this;
  }

  Interface* get() const { return held_; }
  Interface* operator->() const { return held_; }
  explicit operator bool() const { return held_ != nullptr; }

  // Drops the reference now; used where the release must come before a
  // report whose callback may replace the graph.
  void reset() {
    if (held_ != nullptr) {
      Interface* dropped = held_;
      held_ = nullptr;
      dropped->Release();
    }
  }

 private:
  Interface* held_ = nullptr;
};
