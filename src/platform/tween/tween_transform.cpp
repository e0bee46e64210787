/*
 * Builds tweens that drive a transform's world position, local position or local scale. Each
 * shortcut has its pointer tested by Check, and a null one is logged and answered with an empty
 * Tween. Otherwise DOTweenTo, DOPunch or DOShake receives a getter, a setter and the transform's
 * game object as owner. The lambdas capture the raw pointer and keep nothing alive, so the tween
 * has to end with that owner. Position shortcuts then pass `snapping` on through SetSnapping; the
 * scale ones take no such flag.
 */
#include "platform/tween/tween_transform.h"

#include "platform/base/log.h"

namespace ws {
namespace {

// Must run before the tween is built, because the argument t->gameObject() already dereferences
// the pointer. `what` is the shortcut's name, so the log line tells which call failed.
bool Check(const Transform* t, const char* what) {
  if (t) return true;
  Log::Error("{}: no transform to tween", what);
  return false;
}

}  // namespace

Tween DOMove(Transform* t, Vector3 end, float duration, bool snapping) {
  if (!Check(t, "DOMove")) return {};
  return DOTweenTo([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration, t->gameObject())
      .SetSnapping(snapping);
}

Tween DOMoveX(Transform* t, float endX, float duration, bool snapping) {
  if (!Check(t, "DOMoveX")) return {};
  return DOTweenTo([t] { return t->position().x; },
                   [t](float x) {
                     // The whole position is read again at each call and only x is replaced, so y
                     // and z keep what other code, or a DOMoveY running alongside, has set. At (3,
                     // 7, 0), a value of 5 writes (5, 7, 0).
                     Vector3 p = t->position();
                     p.x = x;
                     t->SetPosition(p);
                   },
                   endX, duration, t->gameObject())
      .SetSnapping(snapping);
}

Tween DOMoveY(Transform* t, float endY, float duration, bool snapping) {
  if (!Check(t, "DOMoveY")) return {};
  return DOTweenTo([t] { return t->position().y; },
                   [t](float y) {
                     Vector3 p = t->position();
                     p.y = y;
                     t->SetPosition(p);
                   },
                   endY, duration, t->gameObject())
      .SetSnapping(snapping);
}

Tween DOLocalMove(Transform* t, Vector3 end, float duration, bool snapping) {
  if (!Check(t, "DOLocalMove")) return {};
  // Getter, setter and `end` must all be in the parent's space; mixing in position() would make
  // the tween start from a value in another space.
  return DOTweenTo([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration, t->gameObject())
      .SetSnapping(snapping);
}

Tween DOLocalMoveX(Transform* t, float endX, float duration, bool snapping) {
  if (!Check(t, "DOLocalMoveX")) return {};
  return DOTweenTo([t] { return t->localPosition().x; },
                   [t](float x) {
                     Vector3 p = t->localPosition();
                     p.x = x;
                     t->SetLocalPosition(p);
                   },
                   endX, duration, t->gameObject())
      .SetSnapping(snapping);
}

Tween DOLocalMoveY(Transform* t, float endY, float duration, bool snapping) {
  if (!Check(t, "DOLocalMoveY")) return {};
  return DOTweenTo([t] { return t->localPosition().y; },
                   [t](float y) {
                     Vector3 p = t->localPosition();
                     p.y = y;
                     t->SetLocalPosition(p);
                   },
                   endY, duration, t->gameObject())
      .SetSnapping(snapping);
}

Tween DOScale(Transform* t, Vector3 end, float duration) {
  if (!Check(t, "DOScale")) return {};
  return DOTweenTo([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration, t->gameObject());
}

// Sets z as well: an `end` of 2 becomes (2, 2, 2). The null test is left to the Vector3 overload.
Tween DOScale(Transform* t, float end, float duration) { return DOScale(t, Vector3{end, end, end}, duration); }

Tween DOScaleX(Transform* t, float endX, float duration) {
  if (!Check(t, "DOScaleX")) return {};
  return DOTweenTo([t] { return t->localScale().x; },
                   [t](float x) {
                     Vector3 s = t->localScale();
                     s.x = x;
                     t->SetLocalScale(s);
                   },
                   endX, duration, t->gameObject());
}

Tween DOScaleY(Transform* t, float endY, float duration) {
  if (!Check(t, "DOScaleY")) return {};
  return DOTweenTo([t] { return t->localScale().y; },
                   [t](float y) {
                     Vector3 s = t->localScale();
                     s.y = y;
                     t->SetLocalScale(s);
                   },
                   endY, duration, t->gameObject());
}

// `punch` is an offset from the current local position, not a destination as `end` is in the
// moves.
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity, bool snapping) {
  if (!Check(t, "DOPunchPosition")) return {};
  return DOPunch([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, punch, duration,
                 vibrato, elasticity, t->gameObject())
      .SetSnapping(snapping);
}

Tween DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
  if (!Check(t, "DOShakePosition")) return {};
  // The zero z strength keeps the shake in the x-y plane, so depth is left alone.
  return DOShake([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, duration,
                 Vector3{strength, strength, 0}, vibrato, randomness, fadeOut, t->gameObject())
      .SetSnapping(snapping);
}

}  // namespace ws
