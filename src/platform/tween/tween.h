// Tweens: a value that travels to an end over time along an easing curve, and sequences of
// them. The TweenManager is the engine subsystem that advances them once a frame, in the
// Tweens phase (after Update and the routines, before LateUpdate; see engine.h).
//
//   DOMoveX(transform(), x + MoveX, 0.2f).SetEase(ease).OnComplete([this] { _canMoveHor = true; });
//   DOScale(pickup, 0.0f, 0.1f).SetEase(Ease::OutBounce).OnComplete([this] { Destroy(gameObject()); });
//   DOTweenTo([this] { return size; }, [this](float v) { size = v; }, 20.0f, 2.0f, this);
//   Sequence s = DOSequence(this);
//   s.AppendCallback([this] { ... }).AppendInterval(1.3f).OnComplete([this] { ... });
//
// Creating (tween_transform.h has the shortcuts for transforms, tween_ui.h those for interface
// elements: anchored positions, fades of canvas groups, images and texts, punch and shake):
//   DOTweenTo(getter, setter, end, duration, owner)   float, Vector2, Vector3 or Color
//   DOPunch(getter, setter, punch, duration, vibrato, elasticity, owner)   Vector2 / Vector3
//   DOShake(getter, setter, duration, strength, vibrato, randomness, fadeOut, owner)
//   DOSequence(owner), DOKill(owner, complete)
// Options, chainable on the handle before the tween starts: SetEase (default kDefaultEase,
// out-quad), SetDelay, SetLoops (count in all, -1 without end; each loop restarts from the
// start), SetUpdate(true) for real time (runs while the time scale is 0), SetSnapping
// (whole units), SetLink (owner), OnUpdate, OnComplete. Kill(complete) and IsPlaying any time.
// Sequences: Append, Join (with the last added tween), Insert(at), AppendInterval,
// AppendCallback, InsertCallback, PrependCallback; SetDelay, SetLoops, SetUpdate, OnUpdate,
// OnComplete. A sequence completes when its last element has; it has no ease of its own.
//
// Timing: a tween created during a frame starts in that frame's Tweens phase without
// advancing, so it finishes `delay + duration` seconds of its time after it was made, like a
// routine's WaitSeconds. It reads its start value when it starts (after its delay), not when it
// is made. A zero or negative duration jumps to the end at its first update, callbacks once,
// whatever its loops. Callbacks run on the main thread in the frame the tween reaches them.
//
// Ownership: a tween belongs to its owner (the target's game object for the shortcuts, or the
// object given) and is killed silently, without callbacks, once that object is destroyed;
// a sequence also dies with the owner of any tween in it. A tween without an owner lives until
// it ends: give one whenever a callback or accessor reaches into an object.
//
// Handles are small values with a generation check: a handle to a finished tween reads as not
// playing, and every call on it (Kill included) is harmless, even after its slot was reused.
// Tween objects are pooled: a steady game loop allocates nothing, as long as each callback's
// captures fit std::function's inline buffer (up to two pointers of plain data) and each
// getter/setter pair fits 64 bytes. A handle must not outlive its engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/math.h"
#include "platform/objects/engine.h"
#include "platform/objects/object.h"
#include "platform/time/routine.h"
#include "platform/tween/ease.h"

namespace ws {

class TweenManager;

/// A handle to a running tween or sequence. Default-constructed handles do nothing.
class Tween {
 public:
  Tween() = default;

  /// Not yet completed or killed and its owner alive; true during the delay.
  bool IsPlaying() const;
  Tween& SetEase(Ease ease);
  /// Seconds before the tween starts (once, not per loop).
  Tween& SetDelay(float seconds);
  /// Plays `loops` times in all, each time from its start again; -1 repeats without end.
  Tween& SetLoops(int loops);
  /// true: advances with real time, untouched by the time scale.
  Tween& SetUpdate(bool unscaledTime);
  /// Rounds every written value to whole units.
  Tween& SetSnapping(bool snapping);
  /// Ties the tween's life to `owner` instead of its target.
  Tween& SetLink(const Object* owner);
  /// Runs after each update of the value, also the last one.
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  /// Ends the tween. With `complete`, it first jumps to its end and runs its completion (a
  /// sequence first reaches the end of its current loop: the elements and callbacks not yet
  /// reached run at once); without, it stays where it is, silently. Harmless on a finished
  /// tween or one whose owner is gone. A tween inside a sequence is driven by the sequence:
  /// kill the sequence instead.
  void Kill(bool complete = false);
  /// For a routine: `co_await t.WaitForCompletion();` resumes once the tween has ended.
  WaitUntil WaitForCompletion() const;

  bool operator==(const Tween&) const = default;

 protected:
  friend class TweenManager;
  friend class Sequence;
  Tween(TweenManager* manager, uint32_t index, uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}

  TweenManager* manager_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

/// A timeline of tweens and callbacks. Build it in the frame it is made: once it has started,
/// it takes no more elements. Tweens added to it must not have started or been added elsewhere.
class Sequence : public Tween {
 public:
  Sequence() = default;

  /// Adds at the current end of the timeline.
  Sequence& Append(Tween tween);
  /// Adds at the start time of the tween added last, to run beside it.
  Sequence& Join(Tween tween);
  /// Adds at `atSeconds` from the start of the sequence.
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
  /// A callback at the very start, before every other element there.
  Sequence& PrependCallback(std::function<void()> fn);
  /// Seconds of the whole timeline, one loop, without the delay.
  float Duration() const;

  Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
  Sequence& SetLoops(int loops) { Tween::SetLoops(loops); return *this; }
  Sequence& SetUpdate(bool unscaledTime) { Tween::SetUpdate(unscaledTime); return *this; }
  Sequence& SetLink(const Object* owner) { Tween::SetLink(owner); return *this; }
  Sequence& OnUpdate(std::function<void()> fn) { Tween::OnUpdate(std::move(fn)); return *this; }
  Sequence& OnComplete(std::function<void()> fn) { Tween::OnComplete(std::move(fn)); return *this; }

 private:
  friend class TweenManager;
  using Tween::SetEase;
  using Tween::SetSnapping;
  Sequence(TweenManager* manager, uint32_t index, uint32_t generation) : Tween(manager, index, generation) {}
};

namespace detail {

/// The value types a tween can carry, as up to four floats.
template <class T>
struct TweenValue;
template <>
struct TweenValue<float> {
  static constexpr int kSize = 1;
  static void Put(float v, float* o) { o[0] = v; }
  static float Get(const float* v) { return v[0]; }
};
template <>
struct TweenValue<Vector2> {
  static constexpr int kSize = 2;
  static void Put(Vector2 v, float* o) { o[0] = v.x; o[1] = v.y; }
  static Vector2 Get(const float* v) { return {v[0], v[1]}; }
};
template <>
struct TweenValue<Vector3> {
  static constexpr int kSize = 3;
  static void Put(Vector3 v, float* o) { o[0] = v.x; o[1] = v.y; o[2] = v.z; }
  static Vector3 Get(const float* v) { return {v[0], v[1], v[2]}; }
};
template <>
struct TweenValue<Color> {
  static constexpr int kSize = 4;
  static void Put(Color v, float* o) { o[0] = v.r; o[1] = v.g; o[2] = v.b; o[3] = v.a; }
  static Color Get(const float* v) { return {v[0], v[1], v[2], v[3]}; }
};
template <class T>
concept TweenValueType = requires { TweenValue<T>::kSize; };

/// The getter and setter of a tween, kept inside its pooled slot; larger pairs go to the heap.
struct TweenAccessor {
  static constexpr size_t kInline = 64;
  void (*read)(void* store, float* out) = nullptr;
  void (*write)(void* store, const float* value) = nullptr;
  alignas(std::max_align_t) unsigned char store[kInline];
  void (*destroy)(void* store) = nullptr;

  TweenAccessor() = default;
  TweenAccessor(const TweenAccessor&) = delete;
  TweenAccessor& operator=(const TweenAccessor&) = delete;
  ~TweenAccessor() { Reset(); }

  template <class T, class Get, class Set>
  void Bind(Get&& getter, Set&& setter) {
    struct Pair {
      std::decay_t<Get> get;
      std::decay_t<Set> set;
    };
    using V = TweenValue<T>;
    if constexpr (sizeof(Pair) <= kInline && alignof(Pair) <= alignof(std::max_align_t)) {
      ::new (static_cast<void*>(store)) Pair{std::forward<Get>(getter), std::forward<Set>(setter)};
      read = [](void* s, float* out) { V::Put(static_cast<T>(static_cast<Pair*>(s)->get()), out); };
      write = [](void* s, const float* v) { static_cast<Pair*>(s)->set(V::Get(v)); };
      if constexpr (std::is_trivially_destructible_v<Pair>)
        destroy = nullptr;
      else
        destroy = [](void* s) { static_cast<Pair*>(s)->~Pair(); };
    } else {
      Pair* heap = new Pair{std::forward<Get>(getter), std::forward<Set>(setter)};
      ::new (static_cast<void*>(store)) Pair*(heap);
      read = [](void* s, float* out) { V::Put(static_cast<T>((*static_cast<Pair**>(s))->get()), out); };
      write = [](void* s, const float* v) { (*static_cast<Pair**>(s))->set(V::Get(v)); };
      destroy = [](void* s) { delete *static_cast<Pair**>(s); };
    }
  }
  void Reset() {
    if (destroy) destroy(store);
    read = nullptr;
    write = nullptr;
    destroy = nullptr;
  }
};

enum class TweenMode : uint8_t { Value, Punch, Shake, Sequence };
enum class SlotState : uint8_t { Free, Live, Dead };
inline constexpr uint32_t kNoSlot = 0xffffffffu;

struct SequenceElement {
  float at = 0;
  uint32_t child = kNoSlot;  // kNoSlot: a callback
  bool fired = false;
  std::function<void()> callback;
};

/// One pooled tween. The fields the frame loop reads come first, within two cache lines.
struct alignas(64) TweenSlot {
  double elapsed = 0;  // seconds of its own time since it was made, delay included
  float delay = 0;
  float duration = 0;
  double inverseDuration = 0;  // 0 for a zero duration
  int32_t loops = 1;  // -1: endless
  uint32_t generation = 1;
  uint64_t createdFrame = 0;
  SlotState state = SlotState::Free;
  TweenMode mode = TweenMode::Value;
  Ease ease = kDefaultEase;
  uint8_t size = 1;  // floats in the value
  bool started = false;
  bool loopDone = false;  // reached its end (inside a sequence: in the sequence's current loop)
  bool nested = false;
  bool unscaled = false;
  bool snapping = false;
  bool hasOnUpdate = false;
  float from[4] = {};
  float to[4] = {};  // the end; for punch and shake, the strength
  TweenAccessor accessor;

  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::shared_ptr<ObjectLife> owner;
  uint32_t parent = kNoSlot;
  // Punch and shake.
  float vibrato = 10;
  float shape = 1;  // elasticity for a punch, randomness in degrees for a shake
  uint32_t seed = 0;
  bool fadeOut = true;
  // Sequences.
  std::vector<SequenceElement> elements;
  float timeline = 0;  // seconds of one loop
  float lastStart = 0;
  int32_t currentLoop = 0;
};

}  // namespace detail

/// The tween facility of one engine: `engine.Get<TweenManager>()`, or the free functions below.
class TweenManager final : public Subsystem {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// The tween facility of Engine::Current().
  static TweenManager& Current();

  template <detail::TweenValueType T, class Get, class Set>
  Tween To(Get&& getter, Set&& setter, T end, float duration, const Object* owner) {
    const uint32_t i = Allocate(detail::TweenMode::Value, detail::TweenValue<T>::kSize, duration, owner);
    detail::TweenSlot& s = At(i);
    detail::TweenValue<T>::Put(end, s.to);
    s.accessor.Bind<T>(std::forward<Get>(getter), std::forward<Set>(setter));
    return Tween(this, i, s.generation);
  }

  /// Swings away from the start by `punch` and back, `vibrato` times a second (at least once),
  /// each swing smaller; elasticity 0..1 is how far it swings past the start the other way.
  template <class T, class Get, class Set>
    requires(std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>)
  Tween Punch(Get&& getter, Set&& setter, T punch, float duration, int vibrato, float elasticity, const Object* owner) {
    const uint32_t i = Allocate(detail::TweenMode::Punch, detail::TweenValue<T>::kSize, duration, owner);
    detail::TweenSlot& s = At(i);
    detail::TweenValue<T>::Put(punch, s.to);
    s.vibrato = static_cast<float>(vibrato);
    s.shape = Mathf::Clamp01(elasticity);
    s.accessor.Bind<T>(std::forward<Get>(getter), std::forward<Set>(setter));
    return Tween(this, i, s.generation);
  }

  /// Jumps between random offsets in the x-y plane, up to `strength` per axis, `vibrato` times a
  /// second; each jump turns about 180 degrees from the last, give or take `randomness`
  /// degrees. Ends back at the start; `fadeOut` shrinks the jumps toward the end.
  template <class T, class Get, class Set>
    requires(std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>)
  Tween Shake(Get&& getter, Set&& setter, float duration, T strength, int vibrato, float randomness, bool fadeOut,
              const Object* owner) {
    const uint32_t i = Allocate(detail::TweenMode::Shake, detail::TweenValue<T>::kSize, duration, owner);
    detail::TweenSlot& s = At(i);
    detail::TweenValue<T>::Put(strength, s.to);
    s.vibrato = static_cast<float>(vibrato);
    s.shape = Mathf::Clamp(randomness, 0.0f, 180.0f);
    s.fadeOut = fadeOut;
    s.seed = NextShakeSeed();
    s.accessor.Bind<T>(std::forward<Get>(getter), std::forward<Set>(setter));
    return Tween(this, i, s.generation);
  }

  Sequence NewSequence(const Object* owner);
  /// Kills every tween and sequence tied to `owner`; returns how many.
  int Kill(const Object* owner, bool complete = false);

  /// Tweens and sequences started and not yet ended (those inside sequences not counted).
  size_t playingCount() const;
  /// Tween objects ever made; the pool never shrinks.
  size_t poolSize() const { return slotCount_; }

  void Tweens() override;
  void ObjectDestroyed(GameObject&) override { ownersMayHaveDied_ = true; }
  void ComponentDestroyed(Component&) override { ownersMayHaveDied_ = true; }

 private:
  friend class Tween;
  friend class Sequence;
  static constexpr uint32_t kChunkBits = 8;
  static constexpr uint32_t kChunk = 1u << kChunkBits;

  uint32_t Allocate(detail::TweenMode mode, int size, float duration, const Object* owner);
  detail::TweenSlot& At(uint32_t i) { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }
  const detail::TweenSlot& At(uint32_t i) const { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }
  detail::TweenSlot* Resolve(uint32_t index, uint32_t generation);
  const detail::TweenSlot* Resolve(uint32_t index, uint32_t generation) const;
  static uint32_t NextShakeSeed();

  bool OwnersAlive(const detail::TweenSlot& s) const;
  bool RootLive(const detail::TweenSlot& s) const;
  bool IsPlaying(const detail::TweenSlot& s) const;
  void Goto(detail::TweenSlot& s, double t);
  void GotoSequence(detail::TweenSlot& s, double t, bool toEnd);
  void GotoElements(detail::TweenSlot& s, float t);
  void Rewind(detail::TweenSlot& s);
  void Apply(detail::TweenSlot& s, float progress, bool atEnd);
  void Start(detail::TweenSlot& s);
  void Finish(detail::TweenSlot& s);
  void KillSlot(detail::TweenSlot& s, bool complete);
  void Release(uint32_t index);
  void AddToSequence(uint32_t sequence, float at, Tween tween);
  float Span(const detail::TweenSlot& s) const;
  void SweepDeadOwners();

  Engine& engine_;
  std::vector<std::unique_ptr<detail::TweenSlot[]>> chunks_;
  uint32_t slotCount_ = 0;
  std::vector<uint32_t> free_;
  struct Entry {
    uint32_t index;
    uint32_t generation;  // a stale entry (its slot was released with a sequence) is skipped
  };
  std::vector<Entry> active_;  // in creation order; ended and nested ones leave in Tweens()
  bool ownersMayHaveDied_ = false;
};

// ---- Free functions in the spelling game code expects; all use Engine::Current(). ----

/// A float, Vector2, Vector3 or Color that `setter` receives each frame, from `getter()` (read
/// when the tween starts) to `end`. Give an `owner` when the accessors reach into an object.
template <detail::TweenValueType T, class Get, class Set>
Tween DOTweenTo(Get&& getter, Set&& setter, T end, float duration, const Object* owner = nullptr) {
  return TweenManager::Current().To<T>(std::forward<Get>(getter), std::forward<Set>(setter), end, duration, owner);
}

template <class T, class Get, class Set>
Tween DOPunch(Get&& getter, Set&& setter, T punch, float duration, int vibrato = 10, float elasticity = 1,
              const Object* owner = nullptr) {
  return TweenManager::Current().Punch<T>(std::forward<Get>(getter), std::forward<Set>(setter), punch, duration,
                                          vibrato, elasticity, owner);
}

template <class T, class Get, class Set>
Tween DOShake(Get&& getter, Set&& setter, float duration, T strength, int vibrato = 10, float randomness = 90,
              bool fadeOut = true, const Object* owner = nullptr) {
  return TweenManager::Current().Shake<T>(std::forward<Get>(getter), std::forward<Set>(setter), duration, strength,
                                          vibrato, randomness, fadeOut, owner);
}

/// An empty sequence that dies with `owner` (and with the owner of any tween added to it).
Sequence DOSequence(const Object* owner = nullptr);
/// Kills every tween tied to `owner`; returns how many.
int DOKill(const Object* owner, bool complete = false);

}  // namespace ws
