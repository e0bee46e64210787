/*
 * Turns each frame's touches and mouse state into pointer gestures and hands them to component
 * hooks. Input() or a direct caller feeds ProcessPointer, which finds the pointer's slot in a
 * fixed pool and runs Down, Move, Up or Cancel on it. Those hit-test with Raycast where needed and
 * pass the event on through Deliver or Bubble. A slot holds its press and drag objects as Refs,
 * and Sync copies them into the raw pointers that handlers read. Up and Cancel end in Reset, which
 * frees the slot.
 */
#include "platform/ui/event_system.h"

#include "platform/input/input.h"
#include "platform/media/camera.h"
#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"

namespace ws {
namespace {

using Hook = bool (Component::*)(PointerEventData&);

GameObject* ParentOf(GameObject* g) {
  Transform* p = g->transform()->parent();
  return p ? p->gameObject() : nullptr;
}

// Every active, enabled component of the object hears it; true if any took it.
bool Deliver(GameObject* g, Hook hook, PointerEventData& e) {
  // Null is accepted so that callers can pass a press or drag that no object took. A skipped
  // object counts as not taking the event, so Bubble goes on to its parent.
  if (!g || !g->activeInHierarchy() || g->destroyRequested()) return false;
  bool taken = false;
  const auto& components = g->components();
  // Indexing and reading size() anew each turn keeps the loop valid if the list grows; a component
  // added by a handler is reached in the same pass.
  for (size_t i = 0; i < components.size(); ++i) {  // a handler may add components
    Component* c = components[i].get();
    if (c->destroyRequested_ || !c->isActiveAndEnabled()) continue;
    if ((c->*hook)(e)) taken = true;
  }
  return taken;
}

// From the object up through its parents, to the first that takes it.
GameObject* Bubble(GameObject* g, Hook hook, PointerEventData& e) {
  // The parent is read after the object's handlers have run, so a handler that re-parents its
  // object changes where the event goes next.
  for (; g; g = ParentOf(g))
    if (Deliver(g, hook, e)) return g;
  return nullptr;
}

// Climbs from b and tests each ancestor against a, so the first match is the lowest. With a press
// on a button's icon and a release on its label, the climb goes from the label to the button and
// stops there. Objects under separate roots give null; neither argument may be null.
GameObject* LowestCommon(GameObject* a, GameObject* b) {
  for (GameObject* x = b; x; x = ParentOf(x))
    if (a->transform()->IsChildOf(x->transform())) return x;
  return nullptr;
}

}  // namespace

// Input first, so that its phase has read this frame's touches when ours runs.
EventSystem::EventSystem(Engine& engine) : engine_(engine) { engine.Get<ws::Input>(); }

// A slot already down with this id wins over a free one, so a repeated press comes back to its own
// gesture. Without create, an id that is not down gives null, which drops stray moves and
// releases. Claiming a slot sets only the id; Down() marks it as in use.
EventSystem::PointerState* EventSystem::Slot(int id, bool create) {
  for (auto& s : pointers_)
    if (s.down && s.data.pointerId == id) return &s;
  if (!create) return nullptr;
  for (auto& s : pointers_)
    if (!s.down) {
      s.data.pointerId = id;
      return &s;
    }
  return nullptr;  // more fingers than we follow
}

// The result points into the pool: it changes with later events and is cleared when the gesture
// ends, so it should not be kept.
const PointerEventData* EventSystem::pointer(int id) const {
  for (auto& s : pointers_)
    if (s.down && s.data.pointerId == id) return &s.data;
  return nullptr;
}

bool EventSystem::IsPointerOverUi(int id) const {
  const PointerEventData* d = pointer(id);
  return d && IsUi(d->pointerCurrentRaycast);
}

RaycastResult EventSystem::Raycast(Vector2 p) {
  RaycastResult r;
  r.screenPosition = p;
  // The result still carries the screen position, but has no object and fails isValid().
  if (!sendPointerEvents) return r;
  UiLayout& ui = engine_.Get<UiLayout>();
  ui.ResolveCanvases();
  // The top canvas first. One that holds a scene camera's world lets a pointer that misses it
  // reach that world's colliders before the canvases below.
  const auto canvases = ui.canvases();
  // Runs from the end of the list and stops at the first world-space canvas, so it relies on the
  // screen-space canvases forming the tail. Testing i before the decrement keeps the unsigned
  // index from wrapping on an empty list.
  for (size_t i = canvases.size(); i-- > 0 && !canvases[i].worldSpace;) {
    if (const UiDrawItem* it = ui.HitCanvas(canvases[i], p)) {
      r.gameObject = it->object;
      r.source = RaycastResult::Source::ScreenCanvas;
      r.worldPosition = {p.x, p.y, 0};
      return r;
    }
    Camera* held = canvases[i].canvas->worldCamera.get();
    // TryGet asks for physics without requiring it. With no usable camera or no physics, the
    // search just goes on to the canvas below.
    if (!held || !held->isActiveAndEnabled() || !engine_.TryGet<Physics2D>()) continue;
    if (Collider2D* c = Physics2D::ColliderAtScreenPoint(*held, p)) {
      const Vector3 world = held->ScreenToWorldPoint({p.x, p.y, 0});
      r.gameObject = c->gameObject();
      r.source = RaycastResult::Source::Collider;
      r.worldPosition = {world.x, world.y, c->transform()->position().z};
      return r;
    }
  }
  Camera* camera = Camera::main();
  if (!camera) return r;
  Vector3 world = camera->ScreenToWorldPoint({p.x, p.y, 0});
  // World-space elements are tried before colliders, whatever the z of either, since the test uses
  // only x and y.
  if (const UiDrawItem* it = ui.HitWorld(world.xy())) {
    r.gameObject = it->object;
    r.source = RaycastResult::Source::WorldCanvas;
    r.worldPosition = {world.x, world.y, it->object->transform()->position().z};
    return r;
  }
  if (engine_.TryGet<Physics2D>()) {  // no physics, no colliders
    if (Collider2D* c = Physics2D::ColliderAtScreenPoint(*camera, p)) {
      r.gameObject = c->gameObject();
      r.source = RaycastResult::Source::Collider;
      r.worldPosition = {world.x, world.y, c->transform()->position().z};
    }
  }
  return r;
}

void EventSystem::ProcessPointer(int id, PointerPhase phase, Vector2 p, PointerButton button) {
  if (!sendPointerEvents) return;
  // Only a press may claim a slot. When all are taken, the press is dropped, and so are the later
  // events of that finger.
  PointerState* s = Slot(id, phase == PointerPhase::Down);
  if (!s) return;
  s->data.button = button;
  switch (phase) {
    case PointerPhase::Down: Down(*s, p); break;
    case PointerPhase::Move: Move(*s, p); break;
    case PointerPhase::Up: Up(*s, p); break;
    case PointerPhase::Cancel: Cancel(*s); break;
  }
}

// Both events share one point, so Up makes no Move and a tap cannot start a drag. If the id is
// already down, its earlier gesture is cancelled first.
void EventSystem::Tap(Vector2 p, int id) {
  ProcessPointer(id, PointerPhase::Down, p);
  ProcessPointer(id, PointerPhase::Up, p);
}

// Handlers see raw pointers; between events the objects may have gone.
void EventSystem::Sync(PointerState& s) {
  s.data.pointerPress = s.press.get();
  s.data.rawPointerPress = s.rawPress.get();
  s.data.pointerDrag = s.drag.get();
}

void EventSystem::Down(PointerState& s, Vector2 p) {
  if (s.down) Cancel(s);  // pressed again without a release
  int id = s.data.pointerId;
  // Reset clears the button that ProcessPointer has just stored, so it is carried across.
  PointerButton button = s.data.button;
  Reset(s);
  s.data.pointerId = id;
  s.data.button = button;
  // Set before any handler runs, so that a handler calling pointer() already finds this press.
  s.down = true;
  s.data.position = s.data.pressPosition = p;
  s.data.eligibleForClick = true;
  s.data.pointerCurrentRaycast = s.data.pointerPressRaycast = Raycast(p);
  GameObject* hit = s.data.pointerCurrentRaycast.gameObject;
  s.rawPress = hit;
  s.data.rawPointerPress = hit;
  // Can be null when nothing takes the press; Up may still send a click, because it also works
  // from the raw hit.
  GameObject* press = Bubble(hit, &Component::OnPointerDown, s.data);
  s.press = press;
  s.data.pointerPress = press;
}

void EventSystem::Move(PointerState& s, Vector2 p) {
  Sync(s);
  s.data.delta = p - s.data.position;
  s.data.position = p;
  // A move to the same place costs no hit test and sends no OnDrag.
  if (s.data.delta == Vector2::zero()) return;
  s.data.pointerCurrentRaycast = Raycast(p);
  // The distance is measured from the press, not from the last move, so a slow drift adds up.
  // Squares avoid a root: with a threshold of 10, an offset of (6, 8) gives 36 + 64 = 100 and
  // begins the drag.
  if (!s.data.dragging && !s.dragRuledOut &&
      (p - s.data.pressPosition).sqrMagnitude() >= dragThreshold * dragThreshold) {
    GameObject* drag = Bubble(s.rawPress.get(), &Component::OnBeginDrag, s.data);
    if (!drag) {
      // Keeps later moves from asking again; the click stays possible.
      s.dragRuledOut = true;  // nothing under the press drags
    } else {
      s.drag = drag;
      s.data.pointerDrag = drag;
      s.data.dragging = true;
      GameObject* press = s.press.get();
      // A null press also differs from the drag object, so a drag rules out the click even where
      // nothing took the press. When one object took both, it keeps its press and can still be
      // clicked on release.
      if (press != drag) {
        Deliver(press, &Component::OnPointerUp, s.data);
        s.press = nullptr;
        s.data.pointerPress = nullptr;
        s.data.eligibleForClick = false;
      }
    }
  }
  if (s.data.dragging) Deliver(s.drag.get(), &Component::OnDrag, s.data);
}

void EventSystem::Up(PointerState& s, Vector2 p) {
  // This move can itself cross the threshold, so a quick flick still gets its begin, drag, drop
  // and end.
  if (p != s.data.position) Move(s, p);
  Sync(s);
  // Tested again even after Move, because the drag handlers may have changed what lies under the
  // pointer.
  s.data.pointerCurrentRaycast = Raycast(p);
  GameObject* up = s.data.pointerCurrentRaycast.gameObject;
  GameObject* press = s.press.get();
  GameObject* raw = s.rawPress.get();
  Deliver(press, &Component::OnPointerUp, s.data);
  // If an object took the press, the release must land on it or beneath it. If none did, a shared
  // ancestor of the two hits is enough.
  if (s.data.eligibleForClick && up && raw && (!press || up->transform()->IsChildOf(press->transform()))) {
    if (GameObject* from = LowestCommon(raw, up); from && Bubble(from, &Component::OnPointerClick, s.data)) {
      s.data.clickCount = 1;
      s.data.clickTime = engine_.time().unscaledTime;
    }
  }
  if (s.data.dragging) {
    Bubble(up, &Component::OnDrop, s.data);
    Deliver(s.drag.get(), &Component::OnEndDrag, s.data);
  }
  Reset(s);
}

// Makes no new hit test, so handlers see the position and raycast of the last event.
void EventSystem::Cancel(PointerState& s) {
  Sync(s);
  Deliver(s.press.get(), &Component::OnPointerUp, s.data);
  if (s.data.dragging) Deliver(s.drag.get(), &Component::OnEndDrag, s.data);
  Reset(s);
}

// The id survives, but lookups match only slots that are down, so a stale id is harmless.
void EventSystem::Reset(PointerState& s) {
  s.down = false;
  s.dragRuledOut = false;
  s.press.reset();
  s.rawPress.reset();
  s.drag.reset();
  int id = s.data.pointerId;
  s.data = PointerEventData{};
  s.data.pointerId = id;
}

void EventSystem::Input() {
  auto* in = engine_.TryGet<ws::Input>();
  if (!in || !sendPointerEvents) return;
  bool touchBegan = false;
  for (const Touch& t : in->touches()) {
    switch (t.phase) {
      case TouchPhase::Began:
        touchBegan = true;
        ProcessPointer(t.fingerId, PointerPhase::Down, t.position);
        break;
      case TouchPhase::Moved: ProcessPointer(t.fingerId, PointerPhase::Move, t.position); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended: ProcessPointer(t.fingerId, PointerPhase::Up, t.position); break;
      case TouchPhase::Canceled: ProcessPointer(t.fingerId, PointerPhase::Cancel, t.position); break;
    }
  }
  // The mouse is the primary pointer while no touch holds it; a touch's press also shows as
  // the primary pointer's, so a press that comes with a new touch is the touch's.
  Vector2 at = in->pointerPosition();
  if (!mouseDown_) {
    // GetMouseButtonDown starts the gesture only on the press itself, so a press left to a touch
    // is not picked up as a mouse press in later frames.
    if (ws::Input::GetMouseButtonDown(0) && !touchBegan) {
      mouseDown_ = true;
      ProcessPointer(kMousePointerId, PointerPhase::Down, at);
    }
  } else if (!ws::Input::GetMouseButton(0)) {
    mouseDown_ = false;
    ProcessPointer(kMousePointerId, PointerPhase::Up, at);
  } else {
    // Sent every frame while the button is held; Move drops it when the mouse has not moved.
    ProcessPointer(kMousePointerId, PointerPhase::Move, at);
  }
}

}  // namespace ws
