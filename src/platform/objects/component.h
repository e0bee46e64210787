// Component: the base of every behaviour attached to a game object.
//
// Override only the hooks you use. Update, FixedUpdate and LateUpdate are opt-in: a component
// that does not override one is dropped from that hook's list after its first call.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/math.h"
#include "platform/objects/object.h"
#include "platform/time/routine.h"

namespace ws {

class Engine;
class GameObject;
class Transform;
class Collider2D;
struct PointerEventData;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  /// The enabled flag; OnEnable / OnDisable run when it changes on an active object.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // ---- Timed routines and named calls; all end with this component. ----
  /// Runs the routine at once up to its first wait; the engine resumes it afterwards.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  /// Calls fn after `delay` seconds of scaled time, under a name CancelInvoke can use.
  void Invoke(std::string_view name, float delay, std::function<void()> fn);
  /// Calls fn after `delay`, then every `rate` seconds.
  void InvokeRepeating(std::string_view name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // ---- Hooks ----
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { hookFlags_ |= kNoUpdate; }
  virtual void FixedUpdate() { hookFlags_ |= kNoFixedUpdate; }
  virtual void LateUpdate() { hookFlags_ |= kNoLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnParticleCollision(GameObject& /*effect*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  /// Pointer handlers return true when this component handles the event; the event system
  /// bubbles an unhandled event to the parents.
  virtual bool OnPointerDown(PointerEventData&) { return false; }
  virtual bool OnPointerUp(PointerEventData&) { return false; }
  virtual bool OnPointerClick(PointerEventData&) { return false; }
  virtual bool OnBeginDrag(PointerEventData&) { return false; }
  virtual bool OnDrag(PointerEventData&) { return false; }
  virtual bool OnEndDrag(PointerEventData&) { return false; }
  virtual bool OnDrop(PointerEventData&) { return false; }

  // ---- Engine bookkeeping (not for game code) ----
  enum HookFlag : uint8_t { kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4 };
  uint8_t hookFlags_ = 0;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyRequested_ = false;
  bool inStartQueue_ = false;
  int listIndex_[3] = {-1, -1, -1};  // slot in the update, fixed and late lists
  GameObject* gameObject_ = nullptr;

 private:
  bool enabled_ = true;
};

}  // namespace ws
