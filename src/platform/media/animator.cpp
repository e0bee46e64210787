/*
 * Plays timed keyframe clips on a transform hierarchy and switches between them through a table of
 * states and conditional transitions. The controller code only fills shared tables, while each
 * animator keeps its own parameter values, state index and clip time. SetController, Play and a
 * taken transition all end in Enter, which sets the clock and poses the object at once. From then
 * on the system's frame loop drives Tick, which advances time, fires events, samples the tracks
 * and tries for one transition. Event callbacks may change the animator or the system's list
 * midway, which the generation counter and the nulled list slots allow for.
 */
#include "platform/media/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"

namespace ws {
namespace {

// Relies on the keys being in time order. With keys at 0 s and 2 s, t = 0.5 gives u = 0.25, a
// quarter of the way between them. Two inner keys at the same time make a step: exactly there the
// earlier value applies, just after it the later one.
Vector3 SampleKeys(const std::vector<std::pair<float, Vector3>>& keys, float t) {
  if (keys.empty()) return {};
  if (t <= keys.front().first) return keys.front().second;
  if (t >= keys.back().first) return keys.back().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].first) continue;
    const auto& [t0, v0] = keys[i - 1];
    const auto& [t1, v1] = keys[i];
    float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1.f;
    return Vector3::LerpUnclamped(v0, v1, u);
  }
  return keys.back().second;
}

// Walks one child name at a time: "Hook/Tip" looks up Hook, then Tip below it. A missing child
// ends the walk with null, and Sample skips that track.
Transform* Resolve(Transform* root, std::string_view path) {
  Transform* t = root;
  while (t && !path.empty()) {
    size_t slash = path.find('/');
    t = t->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return t;
}

}  // namespace

// ---------------------------------------------------------------- controller

AnimatorController& AnimatorController::AddParameter(std::string parameter, AnimatorParameterType type, float value) {
  // The first declaration of a name wins, so AddTriggeredClip can be given a trigger that is
  // already declared.
  for (auto& p : parameters)
    if (p.name == parameter) return *this;
  parameters.push_back({std::move(parameter), type, value, value != 0});
  return *this;
}
AnimatorController& AnimatorController::AddState(std::string state, std::shared_ptr<AnimationClip> clip, float speed) {
  states.push_back({std::move(state), std::move(clip), speed});
  return *this;
}
AnimatorController& AnimatorController::AddTransition(AnimatorTransition t) {
  transitions.push_back(std::move(t));
  return *this;
}
AnimatorController& AnimatorController::AddTriggeredClip(std::string trigger, std::shared_ptr<AnimationClip> clip,
                                                         std::string returnTo) {
  // The default state has to exist first, or the triggered clip would itself become state 0 and
  // play from the start.
  if (states.empty()) AddState("Idle");
  // Must be read before the clip is moved into its state below.
  std::string state = clip && !clip->name.empty() ? clip->name : trigger;
  if (returnTo.empty()) returnTo = states.front().name;
  AddParameter(trigger, AnimatorParameterType::Trigger);
  AddState(state, std::move(clip));
  AnimatorTransition in;
  // With `from` left empty this leaves any state but its own target. A trigger set again during
  // the clip therefore stays pending and replays it after the return.
  in.to = state;
  in.conditions.push_back({trigger, AnimatorCondition::Mode::If, 0});
  AddTransition(std::move(in));
  AnimatorTransition out;
  out.from = state;
  out.to = std::move(returnTo);
  out.hasExitTime = true;
  out.exitTime = 1;
  AddTransition(std::move(out));
  return *this;
}
const AnimatorState* AnimatorController::FindState(std::string_view state) const {
  for (auto& s : states)
    if (s.name == state) return &s;
  return nullptr;
}

// ---------------------------------------------------------------- parameters

int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) {
    // Without the cast, bytes above 127 would hash differently where char is signed.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

Animator::Param* Animator::Find(int id) {
  for (auto& p : params_)
    if (p.id == id) return &p;
  return nullptr;
}
const Animator::Param* Animator::Find(int id) const {
  for (auto& p : params_)
    if (p.id == id) return &p;
  return nullptr;
}
// An existing parameter keeps its type. The reference is good only until the next insertion, which
// may reallocate the vector.
Animator::Param& Animator::Ensure(int id, AnimatorParameterType type) {
  if (Param* p = Find(id)) return *p;
  params_.push_back({id, type});
  return params_.back();
}

void Animator::SetFloat(int id, float v) { Ensure(id, AnimatorParameterType::Float).f = v; }
float Animator::GetFloat(int id) const {
  const Param* p = Find(id);
  return p ? p->f : 0.f;
}
void Animator::SetBool(int id, bool v) { Ensure(id, AnimatorParameterType::Bool).b = v; }
bool Animator::GetBool(int id) const {
  const Param* p = Find(id);
  return p && p->b;
}
void Animator::SetTrigger(int id) {
  Param& p = Ensure(id, AnimatorParameterType::Trigger);
  // Retyping matters when the id was first created as a bool or float: TryTransitions only clears
  // parameters typed as triggers.
  p.type = AnimatorParameterType::Trigger;
  p.b = true;
}
void Animator::ResetTrigger(int id) {
  if (Param* p = Find(id)) p->b = false;
}
bool Animator::IsTriggerSet(int id) const {
  const Param* p = Find(id);
  return p && p->type == AnimatorParameterType::Trigger && p->b;
}

// ---------------------------------------------------------------- states

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
  controller_ = std::move(c);
  ++generation_;
  // Drops values set earlier on this animator too; triggers start unset whatever their default.
  params_.clear();
  state_ = -1;
  time_ = 0;
  if (!controller_) return;
  for (auto& p : controller_->parameters)
    params_.push_back({StringToHash(p.name), p.type, p.defaultFloat, p.type != AnimatorParameterType::Trigger && p.defaultBool});
  if (!controller_->states.empty()) Enter(0, 0);
}

void Animator::Play(std::string_view state, float normalizedTime) {
  if (!controller_) return;
  for (size_t i = 0; i < controller_->states.size(); ++i)
    if (controller_->states[i].name == state) {
      Enter(static_cast<int>(i), normalizedTime);
      return;
    }
  Log::Warning("Animator on '{}': no state '{}'", name(), state);
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  if (!controller_ || state_ < 0) return none;
  return controller_->states[static_cast<size_t>(state_)].name;
}

float Animator::normalizedTime() const {
  if (!controller_ || state_ < 0) return 0;
  const auto& clip = controller_->states[static_cast<size_t>(state_)].clip;
  // Without a clip the time stays at 0, so an exit time above 0 is not reached in such a state.
  if (!clip) return 0;
  return clip->length > 0 ? time_ / clip->length : 1.f;
}

// The index must be valid for the current controller. Entering a 2 s clip at 0.5 starts it at 1 s,
// and sampling here shows the new pose without waiting for the next Tick.
void Animator::Enter(int index, float normalizedTime) {
  ++generation_;
  fresh_ = true;
  state_ = index;
  const auto& clip = controller_->states[static_cast<size_t>(index)].clip;
  time_ = clip ? normalizedTime * clip->length : 0;
  Sample();
}

// An unknown parameter satisfies only IfNot. Both threshold comparisons are strict.
bool Animator::Holds(const AnimatorCondition& c) const {
  const Param* p = Find(StringToHash(c.parameter));
  switch (c.mode) {
    case AnimatorCondition::Mode::If: return p && p->b;
    case AnimatorCondition::Mode::IfNot: return !p || !p->b;
    case AnimatorCondition::Mode::Greater: return p && p->f > c.threshold;
    case AnimatorCondition::Mode::Less: return p && p->f < c.threshold;
  }
  return false;
}

bool Animator::TryTransitions() {
  const std::string& current = currentStateName();
  // Transitions from any state come first, as their order in the controller says.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : controller_->transitions) {
      bool fromAny = t.from.empty();
      if (fromAny != (pass == 0)) continue;
      if (!fromAny && t.from != current) continue;
      if (fromAny && !t.canTransitionToSelf && t.to == current) continue;
      if (t.conditions.empty() && !t.hasExitTime) continue;  // would fire every frame
      if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
      if (!std::all_of(t.conditions.begin(), t.conditions.end(), [this](const auto& c) { return Holds(c); })) continue;
      // Cleared before Enter, so one SetTrigger call cannot drive a second transition on the next
      // tick.
      for (const auto& c : t.conditions)
        if (Param* p = Find(StringToHash(c.parameter)); p && p->type == AnimatorParameterType::Trigger) p->b = false;
      for (size_t i = 0; i < controller_->states.size(); ++i)
        if (controller_->states[i].name == t.to) {
          Enter(static_cast<int>(i), 0);
          return true;
        }
      Log::Warning("Animator on '{}': a transition leads to the unknown state '{}'", name(), t.to);
      return false;
    }
  }
  return false;
}

void Animator::Tick(float dt) {
  if (!controller_ || state_ < 0) return;
  std::shared_ptr<AnimatorController> keep = controller_;  // a callback may swap it
  const AnimatorState& state = keep->states[static_cast<size_t>(state_)];
  if (std::shared_ptr<AnimationClip> clip = state.clip) {
    // Lets the event loop notice a callback that called Play or SetController.
    const uint64_t generation = generation_;
    const bool fresh = fresh_;
    fresh_ = false;
    const float before = time_;
    const float after = time_ + dt * speed * state.speed;
    const bool wrapped = clip->loop && clip->length > 0 && after >= clip->length;
    // For a 1 s clip at 0.9 advanced by 0.2, a loop wraps to 0.1 and passes events after 0.9 or up
    // to 0.1. Otherwise time stops at 1, so an end event fires now and not on the next tick, when
    // `before` is already 1.
    time_ = wrapped ? std::fmod(after, clip->length) : std::min(after, clip->length);
    // The events the play head passed: (before, now], wrapping once around a loop's end.
    auto passed = [&](float t) {
      // The range excludes its start, so an event at 0 would be missed on the first tick after
      // entering.
      if (fresh && t <= 0) return true;
      if (wrapped) return t > before || t <= time_;
      return t > before && t <= time_;
    };
    for (size_t i = 0; i < clip->events.size(); ++i) {
      const AnimationEvent& e = clip->events[i];
      if (!e.fn || !passed(e.time)) continue;
      e.fn(*this);
      // Enter has already posed any new state, and the controller may now be null, which Sample
      // and TryTransitions do not check.
      if (generation_ != generation) return;  // the callback moved the animator on
    }
  }
  // Sampling first lets the outgoing clip write its last pose before a transition replaces it.
  Sample();
  TryTransitions();
}

// Writes only the tracked properties; others stay as the previous clip left them.
void Animator::Sample() {
  const auto& clip = controller_->states[static_cast<size_t>(state_)].clip;
  if (!clip) return;
  for (const AnimationTrack& track : clip->tracks) {
    Transform* t = Resolve(transform(), track.path);
    if (!t) continue;
    Vector3 v = SampleKeys(track.keys, time_);
    switch (track.property) {
      case AnimationTrack::Property::LocalPosition: t->SetLocalPosition(v); break;
      case AnimationTrack::Property::LocalScale: t->SetLocalScale(v); break;
      case AnimationTrack::Property::LocalEulerZ: t->SetLocalEulerZ(v.x); break;
    }
  }
}

void Animator::OnEnable() { gameObject()->engine().Get<AnimatorSystem>().Register(*this); }
void Animator::OnDisable() {
  // TryGet, so that disabling does not create the system when there is none.
  if (auto* s = gameObject()->engine().TryGet<AnimatorSystem>()) s->Unregister(*this);
}

// ---------------------------------------------------------------- the system

void AnimatorSystem::Register(Animator& a) {
  // A duplicate entry would tick the animator twice per frame.
  if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}
void AnimatorSystem::Unregister(Animator& a) {
  // The slot is emptied, not erased, because a callback inside Tweens may land here and erasing
  // would shift the entries still to be ticked.
  auto it = std::find(animators_.begin(), animators_.end(), &a);
  if (it == animators_.end()) return;
  *it = nullptr;
  dirty_ = true;
}
void AnimatorSystem::Tweens() {
  const float dt = engine_.time().deltaTime;
  const size_t n = animators_.size();  // animators enabled by a callback start next frame
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->Tick(dt);
  if (dirty_) {
    // Compacting waits until the loop is done with its indices.
    std::erase(animators_, nullptr);
    dirty_ = false;
  }
}

}  // namespace ws
