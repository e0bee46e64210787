// Event<Args...>: an ordered list of callbacks raised synchronously on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ws {

template <class... Args>
class Event {
  struct Core;  // defined below; Subscription names it first (clang needs it declared)

 public:
  using Token = uint64_t;
  using Callback = std::function<void(Args...)>;

  Event() : core_(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  /// Appends a callback; callbacks run in subscription order.
  Token Subscribe(Callback fn) {
    core_->slots.push_back({core_->next, std::move(fn)});
    return core_->next++;
  }
  /// Safe while raising: the removed callback is not called again, even later in the same raise.
  void Unsubscribe(Token token) { core_->Remove(token); }
  /// Calls every callback subscribed before the raise began.
  void Raise(Args... args) {
    Core& c = *core_;
    auto keep = core_;  // a callback may destroy the owner of this event
    ++c.raising;
    const size_t n = c.slots.size();
    for (size_t i = 0; i < n && i < c.slots.size(); ++i) {
      if (c.slots[i].fn) c.slots[i].fn(args...);
    }
    if (--c.raising == 0 && c.dirty) c.Compact();
  }
  /// Whether anything is subscribed ("an event without subscribers is skipped").
  bool HasSubscribers() const {
    for (auto& s : core_->slots)
      if (s.fn) return true;
    return false;
  }
  size_t SubscriberCount() const {
    size_t n = 0;
    for (auto& s : core_->slots) n += static_cast<bool>(s.fn);
    return n;
  }
  void Clear() {
    for (auto& s : core_->slots) s.fn = nullptr;
    core_->dirty = true;
    if (core_->raising == 0) core_->Compact();
  }

  /// Ends the subscription when it goes out of scope, even if the event died first.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Event& e, Callback fn) : core_(e.core_), token_(e.Subscribe(std::move(fn))) {}
    Subscription(Subscription&& o) noexcept : core_(std::move(o.core_)), token_(o.token_) { o.core_.reset(); }
    Subscription& operator=(Subscription&& o) noexcept {
      if (this != &o) { Reset(); core_ = std::move(o.core_); token_ = o.token_; o.core_.reset(); }
      return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
      if (auto c = core_.lock()) c->Remove(token_);
      core_.reset();
    }
    bool active() const { return !core_.expired(); }

   private:
    std::weak_ptr<typename Event::Core> core_;
    Token token_ = 0;
  };

 private:
  struct Slot {
    Token id;
    Callback fn;
  };
  struct Core {
    std::vector<Slot> slots;
    Token next = 1;
    int raising = 0;
    bool dirty = false;
    void Remove(Token t) {
      for (auto& s : slots)
        if (s.id == t) { s.fn = nullptr; dirty = true; }
      if (raising == 0) Compact();
    }
    void Compact() {
      std::erase_if(slots, [](const Slot& s) { return !s.fn; });
      dirty = false;
    }
  };
  std::shared_ptr<Core> core_;
};

}  // namespace ws
