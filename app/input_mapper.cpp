/*
 * Turns SDL events into engine input, with the left button, fingers and both kinds of mouse pinch
 * all ending up as touches. They share one pool of touch ids, so each live touch has its own.
 * Handle drops synthesized events, converts positions to bottom-left pixels and feeds the engine;
 * BeginFrame, called before a frame's events, ends a wheel pinch that has gone quiet. SetScreen
 * has to be kept up to date, since the conversions use its size and ratio.
 */
#include "app/input_mapper.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace ws::app {

void InputMapper::SetScreen(int widthPx, int heightPx, float pixelRatio) {
  width_ = widthPx;
  height_ = heightPx;
  ratio_ = pixelRatio > 0 ? pixelRatio : 1;
}

// Window points count down from the top. With a ratio of 2 and a height of 1440 pixels, y = 100
// becomes 1440 - 200 = 1240.
Vector2 InputMapper::FromWindow(int x, int y) const {
  return {static_cast<float>(x) * ratio_, static_cast<float>(height_) - static_cast<float>(y) * ratio_};
}

Vector2 InputMapper::FromNormalized(float x, float y) const {
  return {x * static_cast<float>(width_), (1 - y) * static_cast<float>(height_)};
}

// Takes the lowest free id, so with 0 and 2 in use the next is 1. Each id must go back through
// FreeId, or it stays taken until ReleaseAll.
int InputMapper::AllocateId() {
  int id = 0;
  while (std::find(usedIds_.begin(), usedIds_.end(), id) != usedIds_.end()) ++id;
  usedIds_.push_back(id);
  return id;
}

void InputMapper::FreeId(int id) { std::erase(usedIds_, id); }

bool InputMapper::IsSynthesized(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION: return e.motion.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEWHEEL: return e.wheel.which == SDL_TOUCH_MOUSEID;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: return e.tfinger.touchId == SDL_MOUSE_TOUCHID;
    default: return false;
  }
}

// The three ranges count on KeyCode listing its letters, digits and function keys in the same
// unbroken order as SDL: D is three after A in both. SDL puts 0 after 9, so that key has its own
// case.
KeyCode InputMapper::KeyFor(int sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    default: return KeyCode::None;
  }
}

void InputMapper::BeginPinch(Pinch& p, Vector2 center) {
  p.active = true;
  p.center = center;
  p.distance = kPinchStart;
  p.idleFrames = 0;
  p.a = AllocateId();
  p.b = AllocateId();
  input_.FeedTouchBegin(p.a, {center.x - kPinchStart / 2, center.y});
  input_.FeedTouchBegin(p.b, {center.x + kPinchStart / 2, center.y});
}

void InputMapper::MovePinch(const Pinch& p, Vector2 offset) {
  // The fingers sit mirrored about the centre; `offset` moves the right one (and the left
  // one the opposite way) beyond the pinch distance.
  Vector2 half{p.distance / 2 + offset.x, offset.y};
  if (half.magnitude() < 10) return;  // never let the fingers meet
  input_.FeedTouchMove(p.a, p.center - half);
  input_.FeedTouchMove(p.b, p.center + half);
}

// Does nothing on an inactive pinch, so callers needn't check first. The final reset also restores
// the starting distance for the next pinch.
void InputMapper::EndPinch(Pinch& p) {
  if (!p.active) return;
  input_.FeedTouchEnd(p.a, p.center - Vector2{p.distance / 2, 0});
  input_.FeedTouchEnd(p.b, p.center + Vector2{p.distance / 2, 0});
  FreeId(p.a);
  FreeId(p.b);
  p = Pinch{};
}

void InputMapper::BeginFrame() {
  // The count goes back to 0 with each wheel step, so six quiet frames are allowed and the seventh
  // lifts the fingers.
  if (wheel_.active && ++wheel_.idleFrames > kWheelIdleFrames) EndPinch(wheel_);
}

bool InputMapper::Handle(const SDL_Event& e) {
  if (IsSynthesized(e)) return false;
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      mouse_ = FromWindow(e.motion.x, e.motion.y);
      input_.FeedMousePosition(mouse_);
      if (ctrlDrag_.active) {
        // Up the screen spreads the fingers (zooms in), down closes them, by the same ratio
        // for the same distance either way; sideways does nothing.
        const float rise = mouse_.y - ctrlDrag_.center.y;
        // The centre and the distance stay as they were at the press, so the result depends only
        // on where the mouse is now. A rise of 150 gives a spread of 200 * (2 - 1) = 200 and
        // fingers 400 apart; a fall of 150 gives -100 and fingers 100 apart.
        const float spread = ctrlDrag_.distance * (std::pow(2.0f, rise / kCtrlDragDoubling) - 1);
        MovePinch(ctrlDrag_, {spread / 2, 0});
      } else if (mouseTouch_ >= 0) {
        input_.FeedTouchMove(mouseTouch_, mouse_);
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      mouse_ = FromWindow(e.button.x, e.button.y);
      input_.SetMousePresent(true);
      input_.FeedMousePosition(mouse_);
      const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (button < 0) return false;
      // The right and middle buttons are plain mouse buttons; only the left one becomes a touch.
      if (button != 0) {
        input_.FeedMouseButton(button, down);
        return true;
      }
      if (down) {
        if (ctrlDrag_.active || mouseTouch_ >= 0) return true;  // already held
        // ctrlHeld_ knows only the key events since the last ReleaseAll, and letting go of one
        // Ctrl clears it while the other is still down; SDL's own modifier state covers both
        // cases.
        if (ctrlHeld_ || (SDL_GetModState() & KMOD_CTRL)) {
          EndPinch(wheel_);
          BeginPinch(ctrlDrag_, mouse_);
          return true;
        }
        // A wheel pinch may still be waiting out its idle frames; its two fingers would join this
        // touch as a second gesture.
        EndPinch(wheel_);
        input_.FeedMouseButton(0, true);
        mouseTouch_ = AllocateId();
        input_.FeedTouchBegin(mouseTouch_, mouse_);
      } else if (ctrlDrag_.active) {
        EndPinch(ctrlDrag_);
      } else if (mouseTouch_ >= 0) {
        input_.FeedMouseButton(0, false);
        input_.FeedTouchEnd(mouseTouch_, mouse_);
        FreeId(mouseTouch_);
        mouseTouch_ = -1;
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      float dy = e.wheel.preciseY, dx = e.wheel.preciseX;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        dy = -dy;
        dx = -dx;
      }
      input_.FeedMouseWheel({dx, dy});
      // The scroll itself has been fed by now; only the pinch is left out while the left button
      // holds a touch or a pinch.
      if (dy == 0 || mouseTouch_ >= 0 || ctrlDrag_.active) return true;
      if (!wheel_.active) BeginPinch(wheel_, mouse_);
      // Steps build on the current distance: two of them from 200 give 200 * 1.15 * 1.15 = 264.5.
      // At the lower limit of 20 each finger is 10 from the centre, which MovePinch still accepts.
      wheel_.distance = std::clamp(wheel_.distance * std::pow(kWheelStep, dy), 20.f, 4000.f);
      wheel_.idleFrames = 0;
      MovePinch(wheel_, {});
      return true;
    }
    case SDL_FINGERDOWN: {
      int id = AllocateId();
      fingers_.push_back({e.tfinger.touchId, e.tfinger.fingerId, id});
      input_.FeedTouchBegin(id, FromNormalized(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
        return f.device == e.tfinger.touchId && f.finger == e.tfinger.fingerId;
      });
      // A finger that went down before a ReleaseAll is no longer listed, so the rest of its events
      // are ignored.
      if (it == fingers_.end()) return true;
      Vector2 p = FromNormalized(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERMOTION) {
        input_.FeedTouchMove(it->id, p);
      } else {
        input_.FeedTouchEnd(it->id, p);
        FreeId(it->id);
        fingers_.erase(it);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;
      KeyCode k = KeyFor(e.key.keysym.scancode);
      if (k == KeyCode::LeftControl || k == KeyCode::RightControl) ctrlHeld_ = e.type == SDL_KEYDOWN;
      if (k == KeyCode::None) return false;
      input_.FeedKey(k, e.type == SDL_KEYDOWN);
      return true;
    }
    default:
      return false;
  }
}

void InputMapper::ReleaseAll() {
  // The engine lets go of everything in this one call, so the pinches are reset directly and not
  // through EndPinch, which would feed touch ends as well. With the id list cleared, numbering
  // starts at 0 again.
  input_.FeedReleaseAll();
  wheel_ = Pinch{};
  ctrlDrag_ = Pinch{};
  mouseTouch_ = -1;
  ctrlHeld_ = false;
  fingers_.clear();
  usedIds_.clear();
}

}  // namespace ws::app
