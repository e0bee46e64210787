// Animator: named parameters and a small state machine of timed clips.
//
// Parameters are floats, bools and triggers, set and read by name or by the id that
// Animator::StringToHash gives for the name. A parameter set before any controller knows it
// is kept all the same, so its current value can always be read back.
//
// A controller (shared by every animator that uses it) holds states, each playing a clip, and
// transitions between them. Each frame, after Update and the routines (the Tweens phase), every
// enabled animator advances its clip, fires the clip's events that the play head passed (an
// event at the clip's length is its "done" call), moves the transforms the clip animates, then
// takes the first transition whose conditions hold: those from any state first, then those
// from the current state. A transition consumes the triggers it tested; a trigger that no
// transition takes stays set until one does or ResetTrigger clears it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/engine.h"

namespace ws {

class Animator;

enum class AnimatorParameterType : uint8_t { Float, Bool, Trigger };

/// Keyframes of one property of the animator's object or of a child ("Hook/Tip").
struct AnimationTrack {
  enum class Property : uint8_t { LocalPosition, LocalScale, LocalEulerZ };
  std::string path;  ///< empty: the animator's own object
  Property property = Property::LocalPosition;
  /// (seconds, value), in time order; values are held before the first and after the last
  /// key and interpolated linearly between keys (LocalEulerZ uses x).
  std::vector<std::pair<float, Vector3>> keys;
};

/// Called when the play head passes `time` seconds into the clip.
struct AnimationEvent {
  float time = 0;
  std::function<void(Animator&)> fn;
};

struct AnimationClip {
  std::string name;
  float length = 1;  ///< seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;
  /// Appends an event at the clip's end (the clip's "done" call).
  AnimationClip& OnDone(std::function<void(Animator&)> fn) {
    events.push_back({length, std::move(fn)});
    return *this;
  }
};

struct AnimatorCondition {
  enum class Mode : uint8_t { If, IfNot, Greater, Less };  // If / IfNot: a bool or trigger
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  ///< empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  /// Waits until the clip has played this fraction of its length (1: to its end).
  bool hasExitTime = false;
  float exitTime = 1;
  /// Transitions from any state never restart the state they lead to unless this is set.
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  ///< may be null: a state that only waits
  float speed = 1;
};

class AnimatorController {
 public:
  std::string name;
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    bool defaultBool = false;
  };
  std::vector<Parameter> parameters;
  std::vector<AnimatorState> states;  ///< the first one is the default state
  std::vector<AnimatorTransition> transitions;

  AnimatorController& AddParameter(std::string parameter, AnimatorParameterType type, float defaultValue = 0);
  AnimatorController& AddState(std::string state, std::shared_ptr<AnimationClip> clip = nullptr, float speed = 1);
  AnimatorController& AddTransition(AnimatorTransition t);
  /// The common case: `trigger` plays `clip` from any state, and when the clip is done the
  /// animator goes back to `returnTo` (the default state when empty). Declares the trigger.
  AnimatorController& AddTriggeredClip(std::string trigger, std::shared_ptr<AnimationClip> clip,
                                       std::string returnTo = {});
  const AnimatorState* FindState(std::string_view state) const;
};

class Animator : public Component {
 public:
  /// The id of a parameter or state name (stable across runs).
  static int StringToHash(std::string_view name);

  /// The controller; swapping it restarts from its default state with its parameter defaults.
  const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
  void SetController(std::shared_ptr<AnimatorController> controller);
  float speed = 1;

  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  /// Whether the trigger is set and waiting for a transition.
  bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
  bool IsTriggerSet(int id) const;

  /// Jumps to a state of the controller (at a fraction of its clip).
  void Play(std::string_view state, float normalizedTime = 0);
  const std::string& currentStateName() const;
  bool IsInState(std::string_view state) const { return currentStateName() == state; }
  /// How far the current clip has played: 0 at its start, 1 at its end (more when looping).
  float normalizedTime() const;

  /// Advances by `dt` seconds (the engine does this every frame).
  void Tick(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    int id;
    AnimatorParameterType type;
    float f = 0;
    bool b = false;
  };
  Param* Find(int id);
  const Param* Find(int id) const;
  Param& Ensure(int id, AnimatorParameterType type);
  bool Holds(const AnimatorCondition& c) const;
  bool TryTransitions();
  void Enter(int stateIndex, float normalizedTime);
  void Sample();

  std::shared_ptr<AnimatorController> controller_;
  std::vector<Param> params_;
  int state_ = -1;
  float time_ = 0;           // seconds into the current state's clip
  uint64_t generation_ = 0;  // bumped by every change of state or controller
  bool fresh_ = false;       // the state was entered since the last tick
};

/// Ticks every enabled animator once a frame in the Tweens phase (after Update and routines,
/// before LateUpdate), with the frame's scaled time.
class AnimatorSystem final : public Subsystem {
 public:
  explicit AnimatorSystem(Engine& engine) : engine_(engine) {}
  void Tweens() override;
  void Register(Animator& a);
  void Unregister(Animator& a);

 private:
  Engine& engine_;
  std::vector<Animator*> animators_;
  bool dirty_ = false;
};

}  // namespace ws
