/*
 * Queues raw touch, mouse, key and axis events and applies them once per frame in RunInputPhase,
 * turning them into state that the rest of the frame reads. An event that would hide an earlier
 * change in the same frame stays queued with everything behind it, so a quick tap still shows both
 * its down and its up. The pointer, the on-screen controls and the axes are then updated in that
 * order, because controls read the pointer and axes read the sticks. Touch, mouse and key edges
 * are flags cleared each phase, while named buttons store the frame number of their last change.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/objects/game_object.h"

namespace ws {
namespace {
size_t Bit(KeyCode k) { return static_cast<size_t>(k); }
// None and Count are markers, not keys, so both ends are excluded.
bool ValidKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
bool ValidButton(int b) { return b >= 0 && b < 3; }
// A control without a rectangle is driven only by another layer (Press, Release, SetValue).
bool HasArea(const Rect& r) { return r.width > 0 && r.height > 0; }
}  // namespace

// ---------------------------------------------------------------- InputPlayer

InputPlayer::Axis& InputPlayer::AxisNamed(std::string_view name) {
  // Creates the axis on first use, so a writer needs no setup. The const getters below do not
  // create: an unknown name reads as 0 or false.
  for (auto& a : axes_)
    if (a.name == name) return a;
  axes_.push_back({std::string(name)});
  return axes_.back();
}
InputPlayer::Button& InputPlayer::ButtonNamed(std::string_view name) {
  for (auto& b : buttons_)
    if (b.name == name) return b;
  buttons_.push_back({std::string(name)});
  return buttons_.back();
}
float InputPlayer::GetAxis(std::string_view name) const {
  for (auto& a : axes_)
    if (a.name == name) return a.value;
  return 0;
}
bool InputPlayer::GetButton(std::string_view name) const {
  for (auto& b : buttons_)
    if (b.name == name) return b.held;
  return false;
}
bool InputPlayer::GetButtonDown(std::string_view name) const {
  // Comparing frame numbers needs no per-frame clearing: a press in frame 120 reads true in 120
  // and false in 121.
  for (auto& b : buttons_)
    if (b.name == name) return b.downFrame == Time::frameCount();
  return false;
}
bool InputPlayer::GetButtonUp(std::string_view name) const {
  for (auto& b : buttons_)
    if (b.name == name) return b.upFrame == Time::frameCount();
  return false;
}

// ---------------------------------------------------------------- feeding

Input::Input(Engine& engine) : engine_(engine) {
  // Player 0 must exist from the start, since Apply and the static GetAxis index players_[0]
  // without a check.
  players_.emplace_back();
  InputPlayer& p = players_.back();
  // UpdateAxes writes key input only to axes that exist, so these two are made before anything is
  // fed.
  p.AxisNamed("Horizontal");
  p.AxisNamed("Vertical");
}

void Input::Push(Raw e) {
  // Drop what was applied once the queue has drained, so it never grows.
  if (queueHead_ > 0 && queueHead_ == queue_.size()) {
    queue_.clear();
    queueHead_ = 0;
  }
  queue_.push_back(std::move(e));
}

void Input::FeedTouchBegin(int id, Vector2 p) { Push({Kind::TouchBegin, id, p}); }
void Input::FeedTouchMove(int id, Vector2 p) { Push({Kind::TouchMove, id, p}); }
void Input::FeedTouchEnd(int id, Vector2 p) { Push({Kind::TouchEnd, id, p}); }
void Input::FeedTouchCancel(int id) { Push({Kind::TouchCancel, id}); }
void Input::FeedMouseButton(int button, bool down) {
  // Apply uses the button as an array index without checking it, so a bad one has to be dropped
  // here; FeedKey does the same for keys.
  if (!ValidButton(button)) return;
  Push({Kind::MouseButton, button, {}, down});
}
void Input::FeedMousePosition(Vector2 p) { Push({Kind::MousePosition, 0, p}); }
void Input::FeedMouseWheel(Vector2 d) { Push({Kind::Wheel, 0, d}); }
void Input::FeedKey(KeyCode key, bool down) {
  if (!ValidKey(key)) return;
  Push({Kind::Key, static_cast<int>(key), {}, down});
}
void Input::FeedAxis(std::string_view axis, float value) {
  // The value travels in the x of the event's vector.
  Push({Kind::Axis, 0, {std::clamp(value, -1.f, 1.f), 0}, false, std::string(axis)});
}
void Input::FeedFrameBreak() { Push({Kind::Break}); }
void Input::FeedReleaseAll() { Push({Kind::ReleaseAll}); }

// The first break puts down and up in separate frames; the second keeps whatever is fed next out
// of the frame of the up.
void Input::Tap(Vector2 p, int finger) {
  FeedTouchBegin(finger, p);
  FeedFrameBreak();
  FeedTouchEnd(finger, p);
  FeedFrameBreak();
}
// A path of three points takes four frames: Began, Moved, Moved, Ended. One point acts as a tap,
// and an empty path queues nothing.
void Input::Drag(const std::vector<Vector2>& path, int finger) {
  if (path.empty()) return;
  FeedTouchBegin(finger, path.front());
  FeedFrameBreak();
  for (size_t i = 1; i < path.size(); ++i) {
    FeedTouchMove(finger, path[i]);
    FeedFrameBreak();
  }
  FeedTouchEnd(finger, path.back());
  FeedFrameBreak();
}
void Input::Pinch(Vector2 center, float startDistance, float endDistance, int steps) {
  // At least one step, because the loop divides by steps.
  steps = std::max(steps, 1);
  // Each finger sits half the distance from the center: center x 100 and distance 40 give 80 and
  // 120.
  auto at = [&](float d, int side) { return Vector2{center.x + side * d * 0.5f, center.y}; };
  FeedTouchBegin(0, at(startDistance, -1));
  FeedTouchBegin(1, at(startDistance, 1));
  FeedFrameBreak();
  for (int i = 1; i <= steps; ++i) {
    // Starts at step 1 because the begin events already sit at the start distance. From 100 to 200
    // in four steps gives 125, 150, 175 and 200.
    float d = Mathf::Lerp(startDistance, endDistance, static_cast<float>(i) / static_cast<float>(steps));
    FeedTouchMove(0, at(d, -1));
    FeedTouchMove(1, at(d, 1));
    FeedFrameBreak();
  }
  FeedTouchEnd(0, at(endDistance, -1));
  FeedTouchEnd(1, at(endDistance, 1));
  FeedFrameBreak();
}
void Input::Click(Vector2 p) {
  FeedMousePosition(p);
  FeedMouseButton(0, true);
  FeedFrameBreak();
  FeedMouseButton(0, false);
  FeedFrameBreak();
}
void Input::PressKey(KeyCode key) {
  FeedKey(key, true);
  FeedFrameBreak();
  FeedKey(key, false);
  FeedFrameBreak();
}

// ---------------------------------------------------------------- the Input phase

Input::TouchState* Input::FindTouch(int id) {
  for (auto& t : touchStates_)
    if (t.touch.fingerId == id) return &t;
  return nullptr;
}

// Returns false to leave the event at the head of the queue for the next frame. True means it is
// used up, even when it had no effect.
bool Input::Apply(const Raw& e) {
  switch (e.kind) {
    case Kind::TouchBegin: {
      TouchState* t = FindTouch(e.id);
      // The finger already began or ended this frame. A new begin after an end waits until the
      // next phase has removed the old touch.
      if (t && t->changedThisFrame) return false;
      if (t) {  // a begin for a finger already down: the front end lost its end
        t->touch.deltaPosition += e.value - t->touch.position;
        t->touch.position = e.value;
        t->touch.phase = TouchPhase::Moved;
        return true;
      }
      // The final true marks the touch as changed, so a move or end in the same batch waits and
      // Began is seen for a whole frame.
      touchStates_.push_back({{e.id, TouchPhase::Began, e.value, {}}, true});
      return true;
    }
    case Kind::TouchMove:
    case Kind::TouchEnd:
    case Kind::TouchCancel: {
      TouchState* t = FindTouch(e.id);
      if (!t) return true;  // nothing to move or end
      if (t->changedThisFrame) return false;
      // An end waits for the next frame after a move, so the move is seen as Moved.
      if (e.kind != Kind::TouchMove && t->touch.phase == TouchPhase::Moved) return false;
      // A cancel carries no position, so the touch stays where it was.
      Vector2 to = e.kind == Kind::TouchCancel ? t->touch.position : e.value;
      // Moves within one frame add up: from x 10 to 15 and then 22 gives a delta of 5 + 7 = 12.
      t->touch.deltaPosition += to - t->touch.position;
      t->touch.position = to;
      if (e.kind == Kind::TouchMove) {
        // A move to the same spot leaves a resting finger Stationary.
        if (t->touch.deltaPosition != Vector2{}) t->touch.phase = TouchPhase::Moved;
      } else {
        t->touch.phase = e.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
        t->changedThisFrame = true;
      }
      return true;
    }
    case Kind::MouseButton: {
      int b = e.id;
      // One edge per button per frame: down, up, down fed together spreads over three frames.
      if (mouseDown_[b] || mouseUp_[b]) return false;
      if (e.down == mouseHeld_[b]) return true;
      mouseHeld_[b] = e.down;
      (e.down ? mouseDown_ : mouseUp_)[b] = true;
      return true;
    }
    case Kind::MousePosition:
      mousePos_ = e.value;
      mouseMoved_ = true;
      return true;
    case Kind::Wheel: wheel_ += e.value; return true;
    case Kind::Key: {
      size_t k = static_cast<size_t>(e.id);
      if (keyDown_[k] || keyUp_[k]) return false;
      // A repeated down for a held key is no new edge, so key repeat does not retrigger
      // GetKeyDown.
      if (e.down == keyHeld_[k]) return true;
      keyHeld_[k] = e.down;
      (e.down ? keyDown_ : keyUp_)[k] = true;
      return true;
    }
    // The fed value stays in force over later frames until another feed or a release of everything
    // replaces it.
    case Kind::Axis: players_[0].AxisNamed(e.axis).fed = e.value.x; return true;
    case Kind::Break: return true;
    // Applied without waiting for a free frame, so a key pressed earlier in the same frame reports
    // both its down and its up.
    case Kind::ReleaseAll: {
      for (auto& t : touchStates_) {
        if (t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled) continue;
        t.touch.phase = TouchPhase::Canceled;
        t.changedThisFrame = true;
      }
      for (int b = 0; b < 3; ++b)
        if (mouseHeld_[b]) {
          mouseHeld_[b] = false;
          mouseUp_[b] = true;
        }
      // Must come before the reset, which forgets which keys were held.
      keyUp_ |= keyHeld_;
      keyHeld_.reset();
      for (auto& a : players_[0].axes_) a.fed = 0;
      return true;
    }
  }
  return true;
}

void Input::RunInputPhase() {
  // Unless readiness is forced, the first input phase is what makes isReady true.
  if (!readyForced_) ready_ = true;
  // Touches that ended last frame are gone; the rest start the frame still.
  std::erase_if(touchStates_, [](const TouchState& t) {
    return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
  });
  for (auto& t : touchStates_) {
    // Has to follow the removal above, which recognizes finished touches by the phase overwritten
    // here.
    t.touch.phase = TouchPhase::Stationary;
    t.touch.deltaPosition = {};
    t.changedThisFrame = false;
  }
  for (int b = 0; b < 3; ++b) mouseDown_[b] = mouseUp_[b] = false;
  keyDown_.reset();
  keyUp_.reset();
  wheel_ = {};
  mouseMoved_ = false;

  while (queueHead_ < queue_.size()) {
    const Raw& e = queue_[queueHead_];
    // Stopping at the first refused event keeps the order, so events of other fingers and keys
    // behind it wait as well.
    if (!Apply(e)) break;
    ++queueHead_;
    // The break itself is used up; what follows belongs to the next frame.
    if (e.kind == Kind::Break) break;
  }
  if (queueHead_ == queue_.size()) {
    queue_.clear();
    queueHead_ = 0;
  }
  // Ended and canceled touches are still included, so readers see their last phase for one frame.
  touches_.clear();
  for (auto& t : touchStates_) touches_.push_back(t.touch);
  UpdatePointer();
  UpdateControls();
  UpdateAxes();
}

// Merges mouse and touch into one pointer. Whoever presses first owns it until release, so a
// second finger or the mouse cannot pull it away in the middle of a drag.
void Input::UpdatePointer() {
  pointerDown_ = pointerUp_ = false;
  if (pointerOwner_ == PointerOwner::Touch) {
    TouchState* t = FindTouch(pointerFinger_);
    // A finger that is no longer tracked counts as released; the pointer then keeps its last
    // position.
    if (!t || t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Canceled) {
      if (t) pointerPosition_ = t->touch.position;
      pointerOwner_ = PointerOwner::None;
      pointerHeld_ = false;
      pointerUp_ = true;
    } else {
      pointerPosition_ = t->touch.position;
    }
  } else if (pointerOwner_ == PointerOwner::Mouse) {
    pointerPosition_ = mousePos_;
    if (!mouseHeld_[0]) {
      pointerOwner_ = PointerOwner::None;
      pointerHeld_ = false;
      pointerUp_ = true;
    }
  }
  // No new owner is taken in the frame of a release, so the pointer never reports up and down
  // together.
  if (pointerOwner_ == PointerOwner::None && !pointerUp_) {
    // The held test matters when a release of everything follows the press in the same frame: the
    // down flag is set, but nothing is held.
    if (mouseDown_[0] && mouseHeld_[0]) {
      pointerOwner_ = PointerOwner::Mouse;
      pointerPosition_ = mousePos_;
      pointerHeld_ = pointerDown_ = true;
    } else {
      for (auto& t : touchStates_) {
        if (t.touch.phase != TouchPhase::Began) continue;
        pointerOwner_ = PointerOwner::Touch;
        pointerFinger_ = t.touch.fingerId;
        pointerPosition_ = t.touch.position;
        pointerHeld_ = pointerDown_ = true;
        break;
      }
    }
  }
  // A free pointer rests where it was last used until the mouse moves.
  if (pointerOwner_ == PointerOwner::None && !pointerUp_ && mouseMoved_) pointerPosition_ = mousePos_;
}

// In finger_, -2 means nobody holds the control, -1 the mouse pointer, and 0 or more the id of a
// touch.
void Input::UpdateControls() {
  auto releaseOf = [this](int finger) {
    if (finger == -1) return pointerUp_;
    TouchState* t = FindTouch(finger);
    return !t || t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Canceled;
  };
  // Press and Release raise events whose handlers may register more buttons; an index stays valid
  // when the list grows.
  for (size_t i = 0; i < buttons_.size(); ++i) {
    TouchButton* b = buttons_[i];
    // A button pressed from code has finger -2 and is left alone until code releases it.
    if (b->pressed_ && b->finger_ != -2 && releaseOf(b->finger_)) b->Release();
    if (b->pressed_ || !b->interactable_ || !HasArea(b->screenRect)) continue;
    for (auto& t : touchStates_) {
      // The touch has to begin inside the rectangle; sliding onto a button does not press it.
      if (t.touch.phase != TouchPhase::Began || !b->screenRect.Contains(t.touch.position)) continue;
      b->Press();
      // Set after Press, which resets finger_ to -2.
      b->finger_ = t.touch.fingerId;
      break;
    }
    if (!b->pressed_ && pointerDown_ && pointerOwner_ == PointerOwner::Mouse && b->screenRect.Contains(pointerPosition_)) {
      b->Press();
      b->finger_ = -1;
    }
  }
  for (TouchStick* s : sticks_) {
    // Letting go centers the stick. It can be grabbed again in this same pass by a touch that just
    // began.
    if (s->finger_ != -2 && releaseOf(s->finger_)) {
      s->finger_ = -2;
      s->value_ = {};
    }
    if (s->finger_ == -2 && HasArea(s->screenRect)) {
      for (auto& t : touchStates_) {
        if (t.touch.phase != TouchPhase::Began || !s->screenRect.Contains(t.touch.position)) continue;
        s->finger_ = t.touch.fingerId;
        break;
      }
      if (s->finger_ == -2 && pointerDown_ && pointerOwner_ == PointerOwner::Mouse && s->screenRect.Contains(pointerPosition_))
        s->finger_ = -1;
    }
    // A stick nobody holds keeps its value, so one given through SetValue lasts.
    if (s->finger_ == -2) continue;
    Vector2 at = pointerPosition_;
    if (s->finger_ >= 0)
      if (TouchState* t = FindTouch(s->finger_)) at = t->touch.position;
    // Offset from the center in units of the radius, which is at least 1 to avoid dividing by
    // zero. With radius 50, 30 to the right gives 0.6, and 100 gives 2, cut to length 1.
    Vector2 d = (at - s->screenRect.center()) / std::max(s->radius, 1.f);
    s->value_ = d.magnitude() > 1 ? d.normalized() : d;
  }
}

void Input::UpdateAxes() {
  auto key = [this](KeyCode k) { return keyHeld_[Bit(k)] ? 1.f : 0.f; };
  // Each direction is clamped before subtracting, so RightArrow with D is 1, not 2, and opposite
  // keys cancel to 0.
  float kx = std::clamp(key(KeyCode::RightArrow) + key(KeyCode::D), 0.f, 1.f) -
             std::clamp(key(KeyCode::LeftArrow) + key(KeyCode::A), 0.f, 1.f);
  float ky = std::clamp(key(KeyCode::UpArrow) + key(KeyCode::W), 0.f, 1.f) -
             std::clamp(key(KeyCode::DownArrow) + key(KeyCode::S), 0.f, 1.f);
  for (auto& p : players_) {
    for (auto& a : p.axes_) {
      float v = a.fed;
      if (p.id_ == 0) {
        float k = a.name == "Horizontal" ? kx : a.name == "Vertical" ? ky : 0.f;
        // The stronger source wins: a fed 0.4 against a key's -1 gives -1, and a tie keeps the fed
        // value.
        if (std::fabs(k) > std::fabs(v)) v = k;
      }
      a.value = v;
    }
  }
  for (TouchStick* s : sticks_) {
    // An unknown player is skipped here, not created.
    if (s->playerId < 0 || s->playerId >= static_cast<int>(players_.size())) continue;
    InputPlayer& p = players_[static_cast<size_t>(s->playerId)];
    // Sources do not add up: a stick at 0.6 replaces -0.3, while one at 0.2 leaves it.
    auto strongest = [](InputPlayer::Axis& a, float v) {
      if (std::fabs(v) > std::fabs(a.value)) a.value = std::clamp(v, -1.f, 1.f);
    };
    strongest(p.AxisNamed(s->horizontalAxis), s->value_.x);
    strongest(p.AxisNamed(s->verticalAxis), s->value_.y);
  }
}

// A negative id means player 0. Gaps are filled so that an id equals its index: with only player 0
// present, asking for 2 adds 1 and 2.
InputPlayer& Input::GetPlayer(int id) {
  id = std::max(id, 0);
  while (static_cast<int>(players_.size()) <= id) {
    players_.emplace_back();
    players_.back().id_ = static_cast<int>(players_.size()) - 1;
  }
  return players_[static_cast<size_t>(id)];
}

// ---------------------------------------------------------------- on-screen controls

void Input::Register(TouchButton& b) {
  // A control listed twice would be handled twice per frame.
  if (std::find(buttons_.begin(), buttons_.end(), &b) == buttons_.end()) buttons_.push_back(&b);
}
void Input::Unregister(TouchButton& b) { std::erase(buttons_, &b); }
void Input::Register(TouchStick& s) {
  if (std::find(sticks_.begin(), sticks_.end(), &s) == sticks_.end()) sticks_.push_back(&s);
}
void Input::Unregister(TouchStick& s) { std::erase(sticks_, &s); }

void TouchButton::SetInteractable(bool on) {
  // Cleared before the release, so a handler of onReleased cannot press the button again.
  interactable_ = on;
  if (!on && pressed_) Release();
}
void TouchButton::Press() {
  if (pressed_ || !interactable_) return;
  pressed_ = true;
  // Marks the press as coming from code; UpdateControls overwrites this when a finger or the mouse
  // caused it.
  finger_ = -2;
  if (!buttonName.empty()) {
    auto& b = gameObject()->engine().Get<Input>().GetPlayer(playerId).ButtonNamed(buttonName);
    b.held = true;
    b.downFrame = Time::frameCount();
  }
  // Raised last, so handlers already see the button as held.
  onPressed.Raise();
}
void TouchButton::Release() {
  // Ignoring a button that is not pressed keeps each onReleased matched to an earlier press.
  if (!pressed_) return;
  pressed_ = false;
  finger_ = -2;
  if (!buttonName.empty()) {
    auto& b = gameObject()->engine().Get<Input>().GetPlayer(playerId).ButtonNamed(buttonName);
    b.held = false;
    b.upFrame = Time::frameCount();
  }
  onReleased.Raise();
}
void TouchButton::OnEnable() { gameObject()->engine().Get<Input>().Register(*this); }
void TouchButton::OnDisable() {
  // Released first, or the named button would stay held after the control is gone.
  Release();
  if (Input* in = gameObject()->engine().TryGet<Input>()) in->Unregister(*this);
}

void TouchStick::SetValue(Vector2 v) {
  // Longer vectors keep their direction: (3, 4) becomes (0.6, 0.8).
  value_ = v.magnitude() > 1 ? v.normalized() : v;
  // Counts at once, so a stick moved during a frame's input steers that frame's fixed steps.
  if (Input* in = gameObject()->engine().TryGet<Input>()) in->RefreshAxes();
}
void TouchStick::OnEnable() { gameObject()->engine().Get<Input>().Register(*this); }
void TouchStick::OnDisable() {
  // Forgets finger and value, so a stick enabled again starts centered.
  finger_ = -2;
  value_ = {};
  if (Input* in = gameObject()->engine().TryGet<Input>()) in->Unregister(*this);
}

// ---------------------------------------------------------------- static reads

Input& Input::current() {
  // The static reads go through here, so they need a current engine.
  assert(Engine::Current() && "Input: no engine");
  return Engine::Current()->Get<Input>();
}
int Input::touchCount() { return static_cast<int>(current().touches_.size()); }
Touch Input::GetTouch(int i) {
  auto& t = current().touches_;
  // An index out of range gives a default Touch.
  return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<size_t>(i)] : Touch{};
}
bool Input::GetMouseButtonDown(int b) {
  Input& in = current();
  // Button 0 is the merged pointer, so a touch also reads as the left button; the others come from
  // the mouse alone.
  if (b == 0) return in.pointerDown_;
  return ValidButton(b) && in.mouseDown_[b];
}
bool Input::GetMouseButton(int b) {
  Input& in = current();
  if (b == 0) return in.pointerHeld_;
  return ValidButton(b) && in.mouseHeld_[b];
}
bool Input::GetMouseButtonUp(int b) {
  Input& in = current();
  if (b == 0) return in.pointerUp_;
  return ValidButton(b) && in.mouseUp_[b];
}
Vector3 Input::mousePosition() {
  Vector2 p = current().pointerPosition_;
  return {p.x, p.y, 0};
}
Vector2 Input::mouseScrollDelta() { return current().wheel_; }
bool Input::mousePresent() { return current().mousePresent_; }
// The range test comes first, so an invalid key is false without touching the key set.
bool Input::GetKey(KeyCode k) { return ValidKey(k) && current().keyHeld_[Bit(k)]; }
bool Input::GetKeyDown(KeyCode k) { return ValidKey(k) && current().keyDown_[Bit(k)]; }
bool Input::GetKeyUp(KeyCode k) { return ValidKey(k) && current().keyUp_[Bit(k)]; }
float Input::GetAxis(std::string_view axis) { return current().players_[0].GetAxis(axis); }
bool Input::isReady() { return current().ready_; }

}  // namespace ws
