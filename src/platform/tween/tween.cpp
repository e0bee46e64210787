/*
 * Runs the pooled tweens. Handles carry an index and a generation, and every call resolves them to
 * a slot first, so a stale handle finds nothing. Once a frame Tweens() walks active_, adds the
 * frame time to each root tween and passes its elapsed time to Goto, which works out the progress,
 * writes the value through Apply and ends in Finish. A sequence does the same for its children,
 * which leave active_ once nested. Killing or finishing only marks a slot Dead; Tweens() alone
 * releases it, so slot references stay usable while callbacks run.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/base/random.h"

namespace ws {

using detail::kNoSlot;
using detail::SequenceElement;
using detail::SlotState;
using detail::TweenMode;
using detail::TweenSlot;

namespace {

// Frame times are sums of float steps; a tween that is a few microseconds short of its end
// counts as there, so "1 s at 60 frames a second" ends on the 60th frame, not the 61st.
constexpr double kTimeEpsilon = 1e-5;
// Endless sequences far shorter than a frame would replay many loops in one update.
constexpr int32_t kMaxLoopsPerUpdate = 64;

// Mixes seed and n into a repeatable number in [0, 1). The same pair gives the same result, so a
// shake needs to store only its seed.
float Hash01(uint32_t seed, uint32_t n) {
  uint32_t x = seed + n * 0x9E3779B9u;
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  x *= 0xC2B2AE35u;
  x ^= x >> 16;
  // Keeps the top 24 bits, which a float holds exactly; the largest result is 16777215/16777216,
  // so 1 is never reached.
  return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

// Offset of a punch at eased progress e: a swing toward `punch` that dies away linearly.
float PunchWave(const TweenSlot& s, float e) {
  // A whole number of sine periods, at least one: vibrato 10 over 0.25 s gives 2.5, rounded to 3.
  const float swings = std::max(1.0f, std::round(s.vibrato * s.duration));
  float w = (1 - e) * std::sin(2 * kPi * swings * e);
  // Only the backswing is scaled: at shape 0 the value never passes the rest position on the far
  // side, at 1 both sides swing alike.
  return w < 0 ? w * s.shape : w;
}

// Offset of shake point k of n (0 and n are the rest position).
Vector2 ShakePoint(const TweenSlot& s, int k, int n) {
  if (k <= 0 || k >= n) return {};
  // The direction is rebuilt from the first point on each call, adding one half turn plus a random
  // deviation per point, so neighbouring frames agree on point k without stored state. The cost
  // grows with k.
  float angle = Hash01(s.seed, 0) * 360.0f;
  for (int j = 2; j <= k; ++j) angle += 180.0f + (Hash01(s.seed, static_cast<uint32_t>(j)) * 2 - 1) * s.shape;
  // The first point has full strength and later ones shrink evenly: with n = 5, points 1 to 4 get
  // 1, 0.75, 0.5 and 0.25. The early return above ensures n is at least 2 here.
  const float amplitude = s.fadeOut ? static_cast<float>(n - k) / static_cast<float>(n - 1) : 1.0f;
  const float rad = angle * kDeg2Rad;
  return {std::cos(rad) * s.to[0] * amplitude, std::sin(rad) * s.to[1] * amplitude};
}

Vector2 ShakeWave(const TweenSlot& s, float e) {
  // At least two segments, so that at least one point lies between the two rest positions.
  const int n = std::max(2, static_cast<int>(std::lround(s.vibrato * s.duration)));
  const float at = e * static_cast<float>(n);
  // At e = 1 the index would be n; the clamp keeps the last segment, whose far end is the rest
  // position.
  const int k = std::clamp(static_cast<int>(at), 0, n - 1);
  return Vector2::Lerp(ShakePoint(s, k, n), ShakePoint(s, k + 1, n), at - static_cast<float>(k));
}

}  // namespace

// ---------------------------------------------------------------- handles

bool Tween::IsPlaying() const {
  const TweenSlot* s = manager_ ? manager_->Resolve(index_, generation_) : nullptr;
  return s && manager_->IsPlaying(*s);
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenSlot* s = manager_ ? manager_->Resolve(index_, generation_) : nullptr) s->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenSlot* s = manager_ ? manager_->Resolve(index_, generation_) : nullptr;
  if (!s) return *this;
  // A nested tween's delay is already counted in its parent's timeline, and a started one measures
  // its progress from the delay, so a change now would shift either.
  if (s->started || s->nested) {
    Log::Warning("Tween: SetDelay after the tween started or joined a sequence is ignored");
    return *this;
  }
  s->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops) {
  TweenSlot* s = manager_ ? manager_->Resolve(index_, generation_) : nullptr;
  if (!s) return *this;
  if (s->nested) {
    Log::Warning("Tween: SetLoops on a tween inside a sequence is ignored; set it before adding it");
    return *this;
  }
  // Any negative count becomes -1, the endless marker, and 0 becomes 1.
  s->loops = loops < 0 ? -1 : std::max(1, loops);
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (TweenSlot* s = manager_ ? manager_->Resolve(index_, generation_) : nullptr) s->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
  if (TweenSlot* s = manager_ ? manager_->Resolve(index_, generation_) : nullptr) s->snapping = snapping;
  return *this;
}

Tween& Tween::SetLink(const Object* owner) {
  if (TweenSlot* s = manager_ ? manager_->Resolve(index_, generation_) : nullptr) {
    // The slot shares the owner's life record rather than pointing at the object, so the alive
    // flag can still be read after the object is gone.
    if (owner)
      s->owner = owner->Life();
    else
      s->owner.reset();
  }
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (TweenSlot* s = manager_ ? manager_->Resolve(index_, generation_) : nullptr) {
    // Read before the move, which leaves fn in an unspecified state.
    s->hasOnUpdate = static_cast<bool>(fn);
    s->onUpdate = std::move(fn);
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (TweenSlot* s = manager_ ? manager_->Resolve(index_, generation_) : nullptr) s->onComplete = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  TweenSlot* s = manager_ ? manager_->Resolve(index_, generation_) : nullptr;
  if (!s) return;
  if (s->nested) {
    Log::Warning("Tween: a tween inside a sequence cannot be killed on its own; kill the sequence");
    return;
  }
  manager_->KillSlot(*s, complete);
}

WaitUntil Tween::WaitForCompletion() const {
  // The condition holds its own copy of the handle. It turns true on a kill or the owner's death
  // as well as on completion, since IsPlaying is false in each case.
  Tween self = *this;
  return WaitUntil([self] { return !self.IsPlaying(); });
}

Sequence& Sequence::Append(Tween tween) {
  if (TweenSlot* s = manager_ ? manager_->Resolve(index_, generation_) : nullptr)
    manager_->AddToSequence(index_, s->timeline, tween);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  // lastStart is moved only by adding tweens, not by intervals or callbacks; before the first
  // tween it is 0.
  if (TweenSlot* s = manager_ ? manager_->Resolve(index_, generation_) : nullptr)
    manager_->AddToSequence(index_, s->lastStart, tween);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  if (manager_ && manager_->Resolve(index_, generation_)) manager_->AddToSequence(index_, atSeconds, tween);
  return *this;
}

namespace {
// Elements may be added only while the sequence is live, unstarted and not nested: its length is
// fixed in the parent when it joins one, and GotoElements holds references into the element list.
// Finished sequences are refused without a warning.
bool Buildable(TweenSlot* s) {
  if (!s || s->state != SlotState::Live) return false;
  if (s->started || s->nested) {
    Log::Warning("Sequence: elements can only be added before it starts and before it joins another sequence");
    return false;
  }
  return true;
}
void InsertCallbackElement(TweenSlot& s, float at, std::function<void()> fn, bool first) {
  at = at > 0 ? at : 0;
  // Kept sorted by time; equal times keep the order they were added in (prepends go first).
  auto pos = first ? s.elements.begin()
                   : std::upper_bound(s.elements.begin(), s.elements.end(), at,
                                      [](float t, const SequenceElement& e) { return t < e.at; });
  SequenceElement e;
  e.at = at;
  e.callback = std::move(fn);
  s.elements.insert(pos, std::move(e));
  // A callback placed beyond the end lengthens the sequence, so it is reached before completion.
  s.timeline = std::max(s.timeline, at);
}
}  // namespace

Sequence& Sequence::AppendInterval(float seconds) {
  TweenSlot* s = manager_ ? manager_->Resolve(index_, generation_) : nullptr;
  // Adds no element, only moves the end: the next Append starts later, and a trailing interval
  // postpones completion.
  if (Buildable(s) && seconds > 0) s->timeline += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  TweenSlot* s = manager_ ? manager_->Resolve(index_, generation_) : nullptr;
  if (Buildable(s)) InsertCallbackElement(*s, s->timeline, std::move(fn), false);
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  TweenSlot* s = manager_ ? manager_->Resolve(index_, generation_) : nullptr;
  if (Buildable(s)) InsertCallbackElement(*s, atSeconds, std::move(fn), false);
  return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> fn) {
  TweenSlot* s = manager_ ? manager_->Resolve(index_, generation_) : nullptr;
  if (Buildable(s)) InsertCallbackElement(*s, 0, std::move(fn), true);
  return *this;
}

float Sequence::Duration() const {
  const TweenSlot* s = manager_ ? manager_->Resolve(index_, generation_) : nullptr;
  return s ? s->timeline : 0;
}

// ---------------------------------------------------------------- the manager

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
  active_.reserve(kChunk);
  free_.reserve(kChunk);
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Current() { return Engine::Current()->Get<TweenManager>(); }

uint32_t TweenManager::NextShakeSeed() { return Random::NextSeed(); }

// Takes the most recently freed slot, or a new one if none is free, and resets its plain fields.
// The accessor, callbacks, elements and owner are not cleared here because Release has already
// emptied them; the generation must be left as it is, or old handles could match again.
uint32_t TweenManager::Allocate(TweenMode mode, int size, float duration, const Object* owner) {
  uint32_t i;
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    // Slots live in separately allocated blocks of 256, so growing the pool never moves them.
    // Callbacks may create tweens while Goto still holds a reference to a slot.
    if (slotCount_ == chunks_.size() * kChunk) chunks_.push_back(std::make_unique<TweenSlot[]>(kChunk));
    i = slotCount_++;
  }
  TweenSlot& s = At(i);
  s.elapsed = 0;
  s.delay = 0;
  s.duration = duration > 0 ? duration : 0;  // also NaN
  s.inverseDuration = s.duration > 0 ? 1.0 / s.duration : 0;
  s.loops = 1;
  s.createdFrame = engine_.time().frameCount;
  s.state = SlotState::Live;
  s.mode = mode;
  s.ease = kDefaultEase;
  s.size = static_cast<uint8_t>(size);
  s.started = s.loopDone = s.nested = s.unscaled = s.snapping = s.hasOnUpdate = false;
  std::fill(std::begin(s.from), std::end(s.from), 0.0f);
  std::fill(std::begin(s.to), std::end(s.to), 0.0f);
  if (owner) s.owner = owner->Life();
  s.parent = kNoSlot;
  s.vibrato = 10;
  s.shape = 1;
  s.seed = 0;
  s.fadeOut = true;
  s.timeline = s.lastStart = 0;
  s.currentLoop = 0;
  active_.push_back({i, s.generation});
  return i;
}

TweenSlot* TweenManager::Resolve(uint32_t index, uint32_t generation) {
  if (index >= slotCount_) return nullptr;
  TweenSlot& s = At(index);
  // A Dead slot still resolves until it is released, so callers that need a running tween must
  // check the state too.
  return s.generation == generation && s.state != SlotState::Free ? &s : nullptr;
}

const TweenSlot* TweenManager::Resolve(uint32_t index, uint32_t generation) const {
  return const_cast<TweenManager*>(this)->Resolve(index, generation);
}

Sequence TweenManager::NewSequence(const Object* owner) {
  const uint32_t i = Allocate(TweenMode::Sequence, 0, 0, owner);
  TweenSlot& s = At(i);
  if (s.elements.capacity() < 8) s.elements.reserve(8);  // once per slot; reused after
  return Sequence(this, i, s.generation);
}

// Total length including delay and loops: delay 0.5, duration 2 and 3 loops make 6.5 s. An endless
// count is taken as one loop.
float TweenManager::Span(const TweenSlot& s) const {
  const float one = s.mode == TweenMode::Sequence ? s.timeline : s.duration;
  return s.delay + one * static_cast<float>(std::max(1, s.loops));
}

void TweenManager::AddToSequence(uint32_t sequence, float at, Tween tween) {
  TweenSlot& seq = At(sequence);
  // This also rules out cycles: a sequence that is already inside another takes no elements, so it
  // cannot receive its own ancestor.
  if (!Buildable(&seq)) return;
  TweenSlot* c = tween.manager_ == this ? Resolve(tween.index_, tween.generation_) : nullptr;
  if (!c || c->state != SlotState::Live || c == &seq) {
    Log::Warning("Sequence: the tween to add has already ended or is the sequence itself");
    return;
  }
  if (c->nested || c->started) {
    Log::Warning("Sequence: a tween that has started or belongs to a sequence cannot be added");
    return;
  }
  // An endless child would have no finite span to add to the timeline.
  if (c->loops < 0) {
    Log::Warning("Sequence: a tween with endless loops plays once inside a sequence");
    c->loops = 1;
  }
  // From here on the parent drives the child and releases it; Tweens() drops the child's own entry
  // on its next walk.
  c->nested = true;
  c->parent = sequence;
  at = at > 0 ? at : 0;
  SequenceElement e;
  e.at = at;
  e.child = tween.index_;
  // Sorted by start time, equal times in the order added; GotoElements stops at the first element
  // not yet due and relies on this.
  auto pos = std::upper_bound(seq.elements.begin(), seq.elements.end(), at,
                              [](float t, const SequenceElement& el) { return t < el.at; });
  seq.elements.insert(pos, std::move(e));
  seq.lastStart = at;
  // Appending 1 s and then 2 s gives starts 0 and 1 and a timeline of 3; joining 0.5 s then starts
  // at 1, ends at 1.5 and leaves the timeline at 3.
  seq.timeline = std::max(seq.timeline, at + Span(*c));
}

// Searches nested sequences too, so one dead owner at any depth ends the whole root. A tween
// without an owner counts as alive.
bool TweenManager::OwnersAlive(const TweenSlot& s) const {
  if (s.owner && !s.owner->alive) return false;
  if (s.mode == TweenMode::Sequence)
    for (const SequenceElement& e : s.elements)
      if (e.child != kNoSlot && !OwnersAlive(At(e.child))) return false;
  return true;
}

// Nested slots stay Live even when done, so only the outermost sequence tells whether a callback
// has ended things. The frame code asks this after running callbacks, before it goes on.
bool TweenManager::RootLive(const TweenSlot& s) const {
  const TweenSlot* p = &s;
  while (p->nested) p = &At(p->parent);
  return p->state == SlotState::Live;
}

bool TweenManager::IsPlaying(const TweenSlot& s) const {
  if (s.state != SlotState::Live || (s.nested && s.loopDone)) return false;
  const TweenSlot* root = &s;
  while (root->nested) root = &At(root->parent);
  return root->state == SlotState::Live && OwnersAlive(*root);
}

size_t TweenManager::playingCount() const {
  size_t n = 0;
  for (const Entry& e : active_) {
    const TweenSlot& s = At(e.index);
    if (s.generation == e.generation && !s.nested && IsPlaying(s)) ++n;
  }
  return n;
}

int TweenManager::Kill(const Object* owner, bool complete) {
  if (!owner) return 0;
  const ObjectLife* life = owner->Life().get();
  int killed = 0;
  const size_t n = active_.size();  // tweens made by completions are not this call's business
  for (size_t r = 0; r < n; ++r) {
    // Looked up by index each time, because a completion run by KillSlot may create tweens and
    // make active_ reallocate.
    TweenSlot& s = At(active_[r].index);
    if (s.generation != active_[r].generation || s.nested || s.state != SlotState::Live) continue;
    // Only the owner of the root is compared; a tween inside someone else's sequence is not killed
    // through its own owner.
    if (s.owner.get() != life) continue;
    KillSlot(s, complete);
    ++killed;
  }
  return killed;
}

// ---------------------------------------------------------------- the frame

void TweenManager::SweepDeadOwners() {
  ownersMayHaveDied_ = false;
  // Only marks the slots; the walk in Tweens() that follows releases them without running
  // callbacks.
  for (const Entry& e : active_) {
    TweenSlot& s = At(e.index);
    if (s.generation == e.generation && !s.nested && s.state == SlotState::Live && !OwnersAlive(s))
      s.state = SlotState::Dead;
  }
}

void TweenManager::Tweens() {
  if (ownersMayHaveDied_) SweepDeadOwners();
  const TimeState& time = engine_.time();
  const double dt = time.deltaTime;
  const double realDt = time.unscaledDeltaTime;
  const uint64_t frame = time.frameCount;
  size_t w = 0;
  // active_ may grow while it is walked: tweens made by callbacks take their first step at once.
  for (size_t r = 0; r < active_.size(); ++r) {
    // A copy, since active_ may reallocate during Goto.
    const Entry e = active_[r];
    TweenSlot& s = At(e.index);
    // Skipped entries are not kept, so stale and nested ones leave the list here. A nested slot is
    // not released, because its sequence still uses it.
    if (s.generation != e.generation || s.nested) continue;
    if (s.state == SlotState::Live) {
      // In its first frame a tween is evaluated at time 0; the frame time before its creation is
      // not its own.
      if (s.createdFrame != frame) s.elapsed += s.unscaled ? realDt : dt;
      Goto(s, s.elapsed);
    }
    // Tested again because Goto may have ended the tween. w never passes r, so compacting in place
    // overwrites no unread entry.
    if (s.state == SlotState::Live)
      active_[w++] = e;
    else
      Release(e.index);
  }
  active_.resize(w);
}

void TweenManager::Start(TweenSlot& s) {
  s.started = true;
  // The start value is read once and kept: every later frame and loop is computed from it, so
  // rounding errors do not pile up.
  if (s.accessor.read) s.accessor.read(s.accessor.store, s.from);
}

void TweenManager::Apply(TweenSlot& s, float progress, bool atEnd) {
  float v[4] = {s.from[0], s.from[1], s.from[2], s.from[3]};
  const int n = s.size;
  switch (s.mode) {
    case TweenMode::Value:
      // The last write uses the exact end value, not the curve's result. Punch and shake leave v
      // at the start value instead, which is their end.
      if (atEnd) {
        for (int k = 0; k < n; ++k) v[k] = s.to[k];
      } else {
        const float e = EaseValue(s.ease, progress);
        for (int k = 0; k < n; ++k) v[k] = s.from[k] + (s.to[k] - s.from[k]) * e;
      }
      break;
    case TweenMode::Punch:
      if (!atEnd) {
        const float w = PunchWave(s, EaseValue(s.ease, progress));
        for (int k = 0; k < n; ++k) v[k] += s.to[k] * w;
      }
      break;
    case TweenMode::Shake:
      if (!atEnd) {
        const Vector2 o = ShakeWave(s, EaseValue(s.ease, progress));
        v[0] += o.x;
        v[1] += o.y;
      }
      break;
    case TweenMode::Sequence: return;
  }
  if (s.snapping)
    for (int k = 0; k < n; ++k) v[k] = std::round(v[k]);
  if (s.accessor.write) s.accessor.write(s.accessor.store, v);
}

void TweenManager::Finish(TweenSlot& s) {
  // A nested tween is only marked done, so that Rewind can replay it; its onComplete therefore
  // runs once per loop of the parent.
  s.loopDone = true;
  if (!s.nested) s.state = SlotState::Dead;  // before the callback: a Kill inside it is harmless
  if (s.onComplete) s.onComplete();
}

void TweenManager::Goto(TweenSlot& s, double t) {
  if (s.loopDone) return;
  if (s.mode == TweenMode::Sequence) {
    GotoSequence(s, t, false);
    return;
  }
  // t is the tween's own time with the delay included; inside a sequence it counts from the
  // element's start.
  if (t + kTimeEpsilon < s.delay) return;
  if (!s.started) Start(s);
  const double local = t - s.delay;
  const double d = s.duration;
  bool done = false;
  double progress = 1;
  // No length to divide by, so it ends at once, even with endless loops.
  if (d <= 0) {
    done = true;
  } else if (s.loops == 1) {
    if (local + kTimeEpsilon >= d)
      done = true;
    else
      progress = local * s.inverseDuration;
  } else if (s.loops > 0 && local + kTimeEpsilon >= d * s.loops) {
    done = true;
  } else {
    // The fraction is the place in the current loop: duration 2 and local time 5 give 2.5, halfway
    // through the third loop.
    const double loops = local * s.inverseDuration;
    progress = loops - std::floor(loops);
  }
  Apply(s, static_cast<float>(progress), done);
  if (s.hasOnUpdate) {
    s.onUpdate();
    // The callback may have killed or completed the tween; going on would run onComplete after a
    // kill, or a second time.
    if (!RootLive(s)) return;
  }
  if (done) Finish(s);
}

void TweenManager::GotoSequence(TweenSlot& s, double t, bool toEnd) {
  if (!toEnd && t + kTimeEpsilon < s.delay) return;
  s.started = true;
  const double local = t - s.delay;
  const double d = s.timeline;
  bool done = false;
  int32_t loop = 0;
  double pos = d;
  if (toEnd) {
    // Completing by hand finishes the current loop only; the remaining loops are not played.
    done = true;
    loop = s.currentLoop;
  } else if (d <= kTimeEpsilon) {
    done = true;
  } else if (s.loops >= 0 && local + kTimeEpsilon >= d * s.loops) {
    done = true;
    loop = s.loops - 1;
  } else {
    // With a 2 s timeline and 3 loops, local time 5 gives loop 2 at position 1; from 6 on, the
    // branch above holds loop 2 at its end.
    loop = static_cast<int32_t>(std::floor(local / d));
    pos = local - loop * d;
  }
  // Older loops are skipped outright, callbacks included: at loop 100 with currentLoop 0, play
  // resumes at 36 and replays 64.
  if (loop - s.currentLoop > kMaxLoopsPerUpdate) s.currentLoop = loop - kMaxLoopsPerUpdate;
  // Each loop passed since the last update is played to its end before rewinding, so its remaining
  // callbacks and completions still run in order.
  while (s.currentLoop < loop) {
    GotoElements(s, static_cast<float>(d));
    if (!RootLive(s)) return;
    Rewind(s);
    ++s.currentLoop;
  }
  GotoElements(s, static_cast<float>(pos));
  if (!RootLive(s)) return;
  if (s.hasOnUpdate) {
    s.onUpdate();
    if (!RootLive(s)) return;
  }
  if (done) Finish(s);
}

void TweenManager::GotoElements(TweenSlot& s, float t) {
  // The timeline cannot change once started, so the element references stay valid.
  for (size_t i = 0; i < s.elements.size(); ++i) {
    SequenceElement& e = s.elements[i];
    if (t + kTimeEpsilon < e.at) break;
    if (e.child == kNoSlot) {
      if (e.fired) continue;
      // Set before the call: a callback that completes its own sequence walks these elements again
      // and must not fire twice.
      e.fired = true;
      if (e.callback) e.callback();
    } else {
      TweenSlot& c = At(e.child);
      if (c.loopDone) continue;
      Goto(c, static_cast<double>(t) - e.at);
    }
    if (!RootLive(s)) return;
  }
}

void TweenManager::Rewind(TweenSlot& s) {
  // Latest first, so that of several tweens on one target the earliest start wins.
  for (size_t i = s.elements.size(); i-- > 0;) {
    SequenceElement& e = s.elements[i];
    if (e.child == kNoSlot) {
      e.fired = false;
      continue;
    }
    TweenSlot& c = At(e.child);
    // A child that never started has not read its start value, so there is nothing to restore.
    if (!c.started) continue;
    // started stays true, so the next loop reuses the first loop's start value instead of reading
    // a new one.
    c.loopDone = false;
    if (c.mode == TweenMode::Sequence) {
      Rewind(c);
      c.currentLoop = 0;
    } else {
      // Writes the start value back at once, without calling onUpdate.
      Apply(c, 0, false);
    }
  }
}

void TweenManager::KillSlot(TweenSlot& s, bool complete) {
  if (s.state != SlotState::Live) return;
  // With a dead owner even a completing kill is silent, since the accessor and callbacks may reach
  // into the destroyed object.
  if (!complete || !OwnersAlive(s)) {
    s.state = SlotState::Dead;
    return;
  }
  if (s.mode == TweenMode::Sequence) {
    GotoSequence(s, 0, true);
    return;
  }
  // A tween completed during its delay has not read its start value yet; punch and shake end on it
  // and would otherwise write zeros.
  if (!s.started) Start(s);
  Apply(s, 1, true);
  Finish(s);
}

void TweenManager::Release(uint32_t index) {
  TweenSlot& s = At(index);
  // Children go first, while the element list still names them; clear() then keeps the vector's
  // capacity for the next sequence in this slot.
  for (const SequenceElement& e : s.elements)
    if (e.child != kNoSlot) Release(e.child);
  s.elements.clear();
  s.accessor.Reset();
  s.onUpdate = nullptr;
  s.onComplete = nullptr;
  s.owner.reset();
  s.state = SlotState::Free;
  // Makes every outstanding handle and any leftover active_ entry for this slot stale before it
  // can be reused.
  ++s.generation;
  free_.push_back(index);
}

Sequence DOSequence(const Object* owner) { return TweenManager::Current().NewSequence(owner); }
int DOKill(const Object* owner, bool complete) { return TweenManager::Current().Kill(owner, complete); }

}  // namespace ws
