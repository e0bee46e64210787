// Input: touches, the primary pointer, keys and the first player's input map.
//
// The front end and tests feed raw events through the same calls (Feed…, or the scripted
// gestures); the Input phase at the start of each frame applies them in order and game code
// reads the result all frame long through the static reads (Input::touchCount(), …).
//
// Positions are screen pixels, origin bottom-left, y up (as in platform/screen.h).
//
// One frame never swallows a transition: an event that would undo one already applied this
// frame (a touch that ends in the frame it began or moved, a key released in the frame it went
// down, a move of a touch that began this frame) waits for the next frame, and so does
// everything fed after it; moves of one touch within a frame add up. A tap fed at once is
// therefore Began in one frame and Ended in the next.
//
// The primary pointer is mouse button 0, or the first touch when no mouse button holds it:
// GetMouseButtonDown(0) / GetMouseButton(0) / GetMouseButtonUp(0) and mousePosition() follow
// whichever of them holds it.
//
// A subsystem that reads input in its own Input phase (the pointer event system) gets Input
// in its constructor, so that Input is created first and its phase runs first.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/engine.h"

namespace ws {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;       ///< pixels
  Vector2 deltaPosition;  ///< pixels moved since the previous frame
};

enum class KeyCode : uint16_t {
  None = 0,
  Escape,  ///< also the phone's back key
  Return,
  Space,
  Backspace,
  Tab,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

class TouchButton;
class TouchStick;

/// A player of the input map: named axes in [-1, 1] and named buttons. Axes come from the
/// keyboard ("Horizontal": Left/A and Right/D; "Vertical": Down/S and Up/W), from on-screen
/// sticks bound to them and from fed values (a gamepad, a test); the strongest source wins.
class InputPlayer {
 public:
  int id() const { return id_; }
  /// The axis value this frame, in [-1, 1]; 0 for an unknown name.
  float GetAxis(std::string_view axis) const;
  /// Held / pressed this frame / released this frame, from on-screen buttons bound to the name.
  bool GetButton(std::string_view button) const;
  bool GetButtonDown(std::string_view button) const;
  bool GetButtonUp(std::string_view button) const;

 private:
  friend class Input;
  friend class TouchButton;
  struct Axis {
    std::string name;
    float value = 0;
    float fed = 0;
  };
  struct Button {
    std::string name;
    bool held = false;
    uint64_t downFrame = ~0ull, upFrame = ~0ull;  // frames of the last press and release
  };
  Axis& AxisNamed(std::string_view name);
  Button& ButtonNamed(std::string_view name);
  int id_ = 0;
  std::vector<Axis> axes_;
  std::vector<Button> buttons_;
};

namespace detail {
// A class cannot have a member named like itself, so the Input phase reaches Input through this.
class InputPhaseHook : public Subsystem {
 public:
  void Input() final { RunInputPhase(); }

 protected:
  virtual void RunInputPhase() = 0;
};
}  // namespace detail

/// The input facility of an engine (created on first use, like every Subsystem).
class Input final : public detail::InputPhaseHook {
 public:
  explicit Input(Engine& engine);

  // ---- Feeding: front end and tests, between frames; applied at the next Input phase ----
  void FeedTouchBegin(int fingerId, Vector2 position);
  void FeedTouchMove(int fingerId, Vector2 position);
  void FeedTouchEnd(int fingerId, Vector2 position);
  void FeedTouchCancel(int fingerId);
  /// Buttons 0 (primary), 1 (secondary), 2 (middle).
  void FeedMouseButton(int button, bool down);
  void FeedMousePosition(Vector2 position);
  /// Wheel steps (y > 0 away from the user), summed over the frame.
  void FeedMouseWheel(Vector2 delta);
  void FeedKey(KeyCode key, bool down);
  /// A value for a named axis of player 0 (a gamepad stick, a test); it stays until changed.
  void FeedAxis(std::string_view axis, float value);
  /// Whether a mouse is attached (the front end says so; false by default, like a phone).
  void SetMousePresent(bool present) { mousePresent_ = present; }
  /// What is fed after this waits for a later frame.
  void FeedFrameBreak();
  /// Focus lost: every touch is cancelled, every key and button released.
  void FeedReleaseAll();

  // ---- Scripted gestures (tests); each step lands in its own frame ----
  /// A touch down at `position`, up in the next frame.
  void Tap(Vector2 position, int fingerId = 0);
  /// Down at path[0], one move per further point, then up at the last point.
  void Drag(const std::vector<Vector2>& path, int fingerId = 0);
  /// Two fingers (ids 0 and 1) placed horizontally around `center` at `startDistance` pixels
  /// apart, moved evenly to `endDistance` over `steps` frames, then lifted.
  void Pinch(Vector2 center, float startDistance, float endDistance, int steps = 4);
  /// Mouse button 0 down at `position`, up in the next frame.
  void Click(Vector2 position);
  /// Key down, up in the next frame.
  void PressKey(KeyCode key);
  /// Events still waiting for a frame.
  size_t pendingEvents() const { return queue_.size() - queueHead_; }

  // ---- Input map ----
  /// Player `id` of the input map (0 is the first player); created on first use.
  InputPlayer& GetPlayer(int id = 0);
  /// True once the first Input phase has run, unless a test says otherwise.
  void SetReady(bool ready) { ready_ = ready; readyForced_ = true; }

  // ---- Reads, in the spelling game code expects (the current engine's input) ----
  static int touchCount();
  /// The index-th touch (in the order the touches began); a default Touch when out of range.
  static Touch GetTouch(int index);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  /// The primary pointer's position (pixels, z = 0).
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();
  static bool mousePresent();
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  /// Player 0's axis (see InputPlayer::GetAxis).
  static float GetAxis(std::string_view axis);
  /// Whether the input map is ready to be read.
  static bool isReady();
  /// The current engine's input.
  static Input& current();

  // Instance reads behind the statics.
  const std::vector<Touch>& touches() const { return touches_; }
  Vector2 pointerPosition() const { return pointerPosition_; }

  // ---- For the on-screen controls ----
  void Register(TouchButton& button);
  void Unregister(TouchButton& button);
  void Register(TouchStick& stick);
  void Unregister(TouchStick& stick);
  /// Recomputes the axes from the keys, fed values and sticks as they are now.
  void RefreshAxes() { UpdateAxes(); }

 protected:
  void RunInputPhase() override;

 private:
  enum class Kind : uint8_t { TouchBegin, TouchMove, TouchEnd, TouchCancel, MouseButton, MousePosition, Wheel, Key, Axis, Break, ReleaseAll };
  struct Raw {
    Kind kind;
    int id = 0;  // finger, mouse button, key
    Vector2 value;
    bool down = false;
    std::string axis;
  };
  struct TouchState {
    Touch touch;
    bool changedThisFrame = false;  // began, ended or was cancelled this frame
  };
  bool Apply(const Raw& e);  // false: waits for the next frame
  void Push(Raw e);
  TouchState* FindTouch(int fingerId);
  void UpdatePointer();
  void UpdateControls();
  void UpdateAxes();

  Engine& engine_;
  std::vector<Raw> queue_;
  size_t queueHead_ = 0;
  std::vector<TouchState> touchStates_;
  std::vector<Touch> touches_;
  // Mouse buttons 0..2 and keys: held now, pressed / released this frame, changed this frame.
  bool mouseHeld_[3] = {}, mouseDown_[3] = {}, mouseUp_[3] = {};
  std::bitset<static_cast<size_t>(KeyCode::Count)> keyHeld_, keyDown_, keyUp_;
  Vector2 mousePos_;
  bool mouseMoved_ = false;
  Vector2 wheel_;
  // The primary pointer: mouse button 0 or the first touch (fingerId), -1 when free.
  enum class PointerOwner : uint8_t { None, Mouse, Touch };
  PointerOwner pointerOwner_ = PointerOwner::None;
  int pointerFinger_ = -1;
  bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
  Vector2 pointerPosition_;
  bool mousePresent_ = false;
  bool ready_ = false, readyForced_ = false;
  std::vector<InputPlayer> players_;
  std::vector<TouchButton*> buttons_;
  std::vector<TouchStick*> sticks_;
};

/// An on-screen button of the input map. Pressed by a touch (or a primary-pointer press)
/// that begins inside `screenRect`, released when that touch ends, wherever it is. While
/// not interactable it ignores presses, and turning it off releases it. Without a rectangle
/// (zero width or height) only Press and Release drive it.
class TouchButton : public Component {
 public:
  Rect screenRect;           ///< pixels; the interface layer may update it every frame
  std::string buttonName;    ///< the InputPlayer button it drives (may be empty)
  int playerId = 0;
  Event<> onPressed;         ///< raised in the Input phase
  Event<> onReleased;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool pressed() const { return pressed_; }
  /// Presses / releases it as a touch would (for the event system or a test).
  void Press();
  void Release();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Input;
  bool interactable_ = true;
  bool pressed_ = false;
  int finger_ = -2;  // the touch holding it; -1 for the mouse, -2 for none / a direct Press
};

/// An on-screen stick: a touch that begins inside `screenRect` drives two axes of a player
/// by its offset from the rectangle's centre over `radius` pixels (clamped to the unit
/// circle); it goes back to zero when the touch ends. Without a rectangle only SetValue drives
/// it (the interface layer's OnScreenStick).
class TouchStick : public Component {
 public:
  Rect screenRect;  ///< pixels
  float radius = 100;  ///< pixels for a full deflection
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  int playerId = 0;

  Vector2 value() const { return value_; }
  /// Sets the deflection directly (a test, or a stick drawn by another layer).
  void SetValue(Vector2 v);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Input;
  Vector2 value_;
  int finger_ = -2;
};

}  // namespace ws
