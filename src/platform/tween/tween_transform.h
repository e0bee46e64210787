// Tween shortcuts for transforms. Each tween belongs to the transform's game object (DOKill it
// there) and dies with it; a null transform gives an empty handle. Defaults: kDefaultEase, no
// snapping.
#pragma once

#include "platform/objects/transform.h"
#include "platform/tween/tween.h"

namespace ws {

// World position (all axes, or one).
Tween DOMove(Transform* target, Vector3 end, float duration, bool snapping = false);
Tween DOMoveX(Transform* target, float endX, float duration, bool snapping = false);
Tween DOMoveY(Transform* target, float endY, float duration, bool snapping = false);
// Position in the parent's space.
Tween DOLocalMove(Transform* target, Vector3 end, float duration, bool snapping = false);
Tween DOLocalMoveX(Transform* target, float endX, float duration, bool snapping = false);
Tween DOLocalMoveY(Transform* target, float endY, float duration, bool snapping = false);
// Local scale: per axis, uniform, or one axis.
Tween DOScale(Transform* target, Vector3 end, float duration);
Tween DOScale(Transform* target, float end, float duration);
Tween DOScaleX(Transform* target, float endX, float duration);
Tween DOScaleY(Transform* target, float endY, float duration);
/// Swings the local position by `punch` and back to where it was (see TweenManager::Punch).
Tween DOPunchPosition(Transform* target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1,
                      bool snapping = false);
/// Shakes the local position in the x-y plane and returns it to where it was (see
/// TweenManager::Shake).
Tween DOShakePosition(Transform* target, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90, bool snapping = false, bool fadeOut = true);

}  // namespace ws
