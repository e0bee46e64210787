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
class GameManager;
class GameObject;
class RectTransform;
class Transform;

namespace kit {
struct PopupDef;
struct PopupParts;
}

namespace scenes::interface_parts {

/// A "SafeArea" child filling `canvas`, kept by a CanvasHelper to the part of the screen a
/// notch leaves free; build the edge-anchored interface inside it.
RectTransform* SafeArea(Canvas* canvas);

/// A kit popup that grows in each time it is shown; its close button (if any), a tap on its
/// dimmed layer and the back key shrink it away, then hide it. Its dim reaches past a safe
/// area to every edge of the screen.
kit::PopupParts GrowingPopup(Transform* parent, kit::PopupDef def);

/// The squash of `button` when it is tapped.
void Rubber(Button* button);
/// The same on every button of the scene built so far that has no animator of its own.
void RubberOnEveryButton(Engine& e);

/// World-space interface (labels, bubbles, badges) keeps a readable size as the camera zooms.
void ZoomScaled(GameObject* worldCanvas);
/// The same on every world-space canvas of the scene built so far.
void ZoomScaleEveryWorldCanvas(Engine& e);

/// A tiling picture drifting across `parent`, over what it holds already and under what is
/// built on it later.
void ScrollingBackdrop(Transform* parent);

/// The settings panel and the button that opens it (at the bottom right of `edges`); the
/// switches mute the game manager's sources.
void BuildSettingsPanel(Transform* edges, Transform* popups, GameManager& game);

/// The local advertising service's screen, over everything while an advertisement runs.
void BuildAdvertisement(Engine& e);

/// The advertising start-up, interstitial and rewarded components, the sign-in and the
/// connectivity check, on objects of the station scene.
void BuildServices(Engine& e);

}  // namespace scenes::interface_parts
}  // namespace ws
