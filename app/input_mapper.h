// SDL's mouse, touch and keyboard events, turned into the engine's input.
//
// - Mouse button 0 is the primary pointer and also a touch (the event system follows touches).
// - SDL finger events are touches. SDL also makes mouse events out of touches, and can make
//   touches out of the mouse; IsSynthesized drops those, here and only here, so that one
//   tap never acts twice.
// - A pinch: two fingers on a touch screen; or the mouse wheel, or Ctrl + drag, which become
//   two touches moving apart or together around the pointer.
// - Keys by their place on the keyboard (WASD stays WASD on any layout); the engine turns
//   arrows and WASD into the "Horizontal" / "Vertical" axes. Escape and the phone's back key
//   are Escape.
// Positions are the engine's screen pixels: origin bottom-left, y up.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math.h"
#include "platform/input/input.h"

union SDL_Event;

namespace ws::app {

class InputMapper {
 public:
  explicit InputMapper(Input& input) : input_(input) {}

  /// The drawable size in pixels and the pixels per window point (mouse events come in points).
  void SetScreen(int widthPx, int heightPx, float pixelRatio);
  /// Once per frame, before the engine steps: a wheel pinch that has gone quiet is lifted.
  void BeginFrame();
  /// Feeds one event; false when it is not input (or was dropped as synthesized).
  bool Handle(const SDL_Event& event);
  /// Focus lost: every touch, button and key is let go.
  void ReleaseAll();

  /// Mouse events made from touches, and touches made from the mouse.
  static bool IsSynthesized(const SDL_Event& event);
  static KeyCode KeyFor(int sdlScancode);

  /// Distance of the two touches when a wheel or Ctrl + drag pinch begins, pixels.
  static constexpr float kPinchStart = 200;
  /// Each wheel step scales the pinch distance by this much.
  static constexpr float kWheelStep = 1.15f;
  /// Pixels of Ctrl + drag up (down) that double (halve) the fingers' distance.
  static constexpr float kCtrlDragDoubling = 150;
  /// Frames without a wheel step after which a wheel pinch ends.
  static constexpr int kWheelIdleFrames = 6;

 private:
  struct Pinch {
    bool active = false;
    int a = -1, b = -1;
    Vector2 center;
    float distance = kPinchStart;
    int idleFrames = 0;
  };
  struct Finger {
    int64_t device, finger;
    int id;
  };
  Vector2 FromWindow(int x, int y) const;
  Vector2 FromNormalized(float x, float y) const;
  int AllocateId();
  void FreeId(int id);
  void BeginPinch(Pinch& p, Vector2 center);
  void MovePinch(const Pinch& p, Vector2 offset);
  void EndPinch(Pinch& p);

  Input& input_;
  int width_ = 1280, height_ = 720;
  float ratio_ = 1;
  Vector2 mouse_;
  int mouseTouch_ = -1;  // the touch id of a held left button
  bool ctrlHeld_ = false;
  Pinch wheel_, ctrlDrag_;
  std::vector<Finger> fingers_;
  std::vector<int> usedIds_;
};

}  // namespace ws::app
