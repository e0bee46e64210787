// EventSystem: routes pointer input (taps and drags) to interface elements and world objects.
//
// Hit test: the topmost element under the pointer whose pointer-hit flag is on (screen-space
// canvases from the highest sorting order down, each from its last drawn element back; then
// world-space canvases), else the world collider under the pointer through the main camera.
// An element with the flag on takes the pointer even without handlers, so an open panel with
// a hit-flag image keeps everything beneath it (and the world) out of reach.
//
// Handlers are the Component pointer hooks. An event goes to every active, enabled component
// of the object; if none returns true it bubbles to the parents, stopping at the first object
// that takes it.
//
// One gesture of a pointer:
//   Down    OnPointerDown bubbles from the hit object; its taker is `pointerPress`.
//   Move    once the pointer is `dragThreshold` pixels from the press, OnBeginDrag bubbles
//           from the object hit at the press; its taker is `pointerDrag` and gets OnDrag now
//           and at every later move. A drag taken by another object than pointerPress sends
//           it OnPointerUp at once and rules out the click.
//   Up      within the one call, in this order: the final move (OnDrag) if the pointer moved,
//           OnPointerUp to pointerPress, OnPointerClick (bubbling from the lowest object
//           common to the press and release hits, when no drag ruled it out and a pressed
//           element is released over itself), OnDrop bubbling from the element under the
//           pointer (hit flags as they are now: a dragged item that switched its flag off lets
//           the target beneath take the drop), then OnEndDrag to pointerDrag.
//   Cancel  OnPointerUp and OnEndDrag; no click, no drop.
// Objects destroyed or hidden mid-gesture are skipped.
//
// In the frame, the Input phase feeds it from the Input subsystem (created first, so its phase
// has run): each touch is a pointer of its finger id, and the mouse, while it holds the primary
// pointer, is pointer kMousePointerId. Tests may call ProcessPointer directly.
//
// The first enabled Canvas creates the event system; a scene whose only taps land on world
// colliders calls engine.Get<EventSystem>() itself.
#pragma once

#include <array>

#include "platform/base/math.h"
#include "platform/objects/engine.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;

enum class PointerButton { Left, Right, Middle };
enum class PointerPhase { Down, Move, Up, Cancel };

struct RaycastResult {
  enum class Source { None, ScreenCanvas, WorldCanvas, Collider };
  GameObject* gameObject = nullptr;
  Source source = Source::None;
  Vector2 screenPosition;
  Vector3 worldPosition;  // the hit point in its canvas or world space (screen pixels on a screen-space canvas)
  bool isValid() const { return gameObject != nullptr; }
};

struct PointerEventData {
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  Vector2 position;       // screen pixels, origin bottom-left, y up
  Vector2 delta;          // since the previous event of this pointer
  Vector2 pressPosition;
  double clickTime = 0;   // unscaled seconds of the last click
  int clickCount = 0;
  bool dragging = false;
  bool eligibleForClick = false;
  GameObject* pointerPress = nullptr;     // took OnPointerDown
  GameObject* rawPointerPress = nullptr;  // was hit at the press
  GameObject* pointerDrag = nullptr;      // took OnBeginDrag
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool used = false;
  void Use() { used = true; }
};

class EventSystem final : public Subsystem {
 public:
  explicit EventSystem(Engine& engine);

  /// The pointer id of the mouse (touches keep their finger ids, 0 and up).
  static constexpr int kMousePointerId = -1;
  float dragThreshold = 10;  // screen pixels from the press before a drag begins
  /// False: pointer input is ignored (nothing is hit, nothing is delivered).
  bool sendPointerEvents = true;

  /// Routes one pointer event; every handler it causes runs before it returns.
  void ProcessPointer(int pointerId, PointerPhase phase, Vector2 screenPosition,
                      PointerButton button = PointerButton::Left);
  /// A press and release at one point.
  void Tap(Vector2 screenPosition, int pointerId = 0);

  /// What the pointer would hit at a screen point now (lays the interface out first).
  RaycastResult Raycast(Vector2 screenPosition);
  /// Whether an interface element (not a world collider) is under a screen point.
  bool IsPointerOverUi(Vector2 screenPosition) { return IsUi(Raycast(screenPosition)); }
  /// Whether the pointer's current press began on an interface element.
  bool IsPointerOverUi(int pointerId) const;
  /// The state of a pointer that is down, or null.
  const PointerEventData* pointer(int pointerId) const;

  void Input() override;

 private:
  static constexpr size_t kMaxPointers = 10;
  struct PointerState {
    bool down = false;
    bool dragRuledOut = false;
    PointerEventData data;
    Ref<GameObject> press, rawPress, drag;
  };
  static bool IsUi(const RaycastResult& r) {
    return r.source == RaycastResult::Source::ScreenCanvas || r.source == RaycastResult::Source::WorldCanvas;
  }
  PointerState* Slot(int pointerId, bool create);
  void Sync(PointerState& s);
  void Down(PointerState& s, Vector2 p);
  void Move(PointerState& s, Vector2 p);
  void Up(PointerState& s, Vector2 p);
  void Cancel(PointerState& s);
  void Reset(PointerState& s);

  Engine& engine_;
  std::array<PointerState, kMaxPointers> pointers_{};
  bool mouseDown_ = false;
};

}  // namespace ws
