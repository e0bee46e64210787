/*
 * Forwards a component's calls to its game object, the engine and the routine scheduler.
 * transform, CompareTag, isActiveAndEnabled and SetEnabled cope with a component that has no
 * object yet; name and the routine and invoke calls use gameObject_ directly and need an attached
 * one.
 */
#include "platform/objects/component.h"

#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"

namespace ws {

Component::~Component() = default;
Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::name() const { return gameObject_->name; }
bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }
bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}
// The flag is stored even when no hook can run yet. A component that is unattached, inactive or
// not awoken just remembers it, and the engine reads it when it wakes the object.
void Component::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
  if (e)
    gameObject_->engine().EnableComponent(*this);
  else
    gameObject_->engine().DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine r) {
  auto& s = gameObject_->engine().routines();
  if (!gameObject_->activeInHierarchy() || destroyRequested_) return {};  // like the engines we mimic: no routine on an inactive object
  return s.Start(this, std::move(r));
}
void Component::StopRoutine(RoutineHandle h) { gameObject_->engine().routines().Stop(h); }
void Component::StopAllRoutines() { gameObject_->engine().routines().StopAll(this); }
void Component::Invoke(std::string_view n, float delay, std::function<void()> fn) {
  // The negative rate, where InvokeRepeating passes its period, asks for a single call.
  gameObject_->engine().routines().Invoke(this, n, delay, -1.f, std::move(fn));
}
void Component::InvokeRepeating(std::string_view n, float delay, float rate, std::function<void()> fn) {
  gameObject_->engine().routines().Invoke(this, n, delay, rate, std::move(fn));
}
void Component::CancelInvoke(std::string_view n) { gameObject_->engine().routines().CancelInvoke(this, n); }
void Component::CancelInvoke() { gameObject_->engine().routines().CancelInvoke(this, {}); }
bool Component::IsInvoking(std::string_view n) const { return gameObject_->engine().routines().IsInvoking(this, n); }

}  // namespace ws
