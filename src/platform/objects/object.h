// Object: the base of game objects and components, and Ref<T>, the weak handle to one.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace ws {

/// Shared between an object and every Ref to it; outlives the object.
struct ObjectLife {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t GetInstanceID() const { return id_; }
  /// The id the next object will get.
  static uint64_t NextInstanceID();
  /// While one lives, new objects take their ids from a range of their own: a template's
  /// prototype is built when something first reads it (the autoplay bot, say), and the ids of
  /// the game's own objects must not depend on when that was.
  class PrototypeIds {
   public:
    PrototypeIds();
    ~PrototypeIds();
    PrototypeIds(const PrototypeIds&) = delete;
    PrototypeIds& operator=(const PrototypeIds&) = delete;
  };
  const std::shared_ptr<ObjectLife>& Life() const { return life_; }

 private:
  std::shared_ptr<ObjectLife> life_;
  uint64_t id_;
};

/// A weak handle: reads as null once its target has been destroyed, never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : ptr_(p) {   // NOLINT: a Ref is made wherever a pointer is stored
    if (p) life_ = static_cast<const Object*>(p)->Life();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "Ref: target was destroyed; test the Ref before use");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { ptr_ = nullptr; life_.reset(); }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
};

}  // namespace ws
