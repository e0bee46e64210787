// The interface widgets as the shipped scenes wire them: the safe area of a screen canvas,
// panels that grow in and close by their button, a tap beside them or the back key, the press
// animation of buttons, the drifting backdrop of the menu screens, the settings panel, the
// advertisement screen and the services' objects. Internal to the scene builders.
#pragma once

#include "platform/base/math.h"

namespace ws {

class Button;
class Canvas;
class Engine;
class GameObject;
class RectTransform;
class Transform;

namespace kit {
struct PopupParts;
}

namespace scenes::interface_parts {

/// A "SafeArea" child filling `canvas`, kept by a CanvasHelper to the part of the screen a
/// notch leaves free; build the edge-anchored interface inside it.
RectTransform* SafeArea(Canvas* canvas);

/// The popup grows in each time it is shown; its close button (if any), a tap on its dimmed
/// layer and the back key shrink it away, then hide it. Build the popup with `closeHides`
/// off, so the shrink is not cut short.
void Grow(const kit::PopupParts& popup);

/// The squash of `button` when it is tapped.
void Rubber(Button* button);

/// A tiling picture drifting across `parent`, behind what is built on it later.
void ScrollingBackdrop(Transform* parent);

/// The settings panel and the button that opens it (at the bottom right of `edges`).
void BuildSettingsPanel(Transform* edges, Transform* popups);

/// The local advertising service's screen, over everything while an advertisement runs.
void BuildAdvertisement(Engine& e);

/// The advertising start-up, interstitial and rewarded components, the sign-in and the
/// connectivity check, on objects of the station scene.
void BuildServices(Engine& e);

}  // namespace scenes::interface_parts
}  // namespace ws
