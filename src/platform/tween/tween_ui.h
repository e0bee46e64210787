// Tween shortcuts for interface elements: anchored positions, fades, punches and shakes. Each
// tween belongs to the element's game object (DOKill it there) and dies with it; a null target
// gives an empty handle. Defaults: kDefaultEase, no snapping. Units are canvas units.
#pragma once

#include "platform/tween/tween.h"

namespace ws {

class CanvasGroup;
class Graphic;
class RectTransform;

Tween DOAnchorPos(RectTransform* target, Vector2 end, float duration, bool snapping = false);
Tween DOAnchorPosX(RectTransform* target, float endX, float duration, bool snapping = false);
Tween DOAnchorPosY(RectTransform* target, float endY, float duration, bool snapping = false);
/// The alpha of a canvas group, and so of everything drawn under it.
Tween DOFade(CanvasGroup* target, float endAlpha, float duration);
/// The colour alpha of an image, raw image or text.
Tween DOFade(Graphic* target, float endAlpha, float duration);
/// Swings the anchored position by `punch` and back (see TweenManager::Punch).
Tween DOPunchAnchorPos(RectTransform* target, Vector2 punch, float duration, int vibrato = 10, float elasticity = 1,
                       bool snapping = false);
/// Shakes the anchored position and returns it to where it was (see TweenManager::Shake).
Tween DOShakeAnchorPos(RectTransform* target, float duration, float strength = 100, int vibrato = 10,
                       float randomness = 90, bool snapping = false, bool fadeOut = true);

}  // namespace ws
