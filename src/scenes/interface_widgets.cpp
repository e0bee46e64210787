// The widgets of every screen: safe areas, growing popups, pressed buttons, drifting backdrops.
#include "scenes/interface_parts.h"

#include <memory>

#include "camera_ui/button_rubber_animation.h"
#include "camera_ui/canvas_helper.h"
#include "camera_ui/close_touch_screen_ui.h"
#include "camera_ui/popup_window.h"
#include "camera_ui/scroller_ui.h"
#include "platform/media/animator.h"
#include "platform/media/sprite.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "ui_kit/popup.h"
#include "widgets/world_space_ui_scaler.h"

namespace ws::scenes::interface_parts {

RectTransform* SafeArea(Canvas* canvas) { return CanvasHelper::AddWithSafeArea(*canvas); }

kit::PopupParts GrowingPopup(Transform* parent, kit::PopupDef def) {
  // The popup must not hide itself at the click, or the shrinking would never be seen; OnShrunk
  // below does the hiding.
  def.closeHides = false;
  kit::PopupParts popup = kit::Popup(parent, def);
  GameObject* root = popup.root;
  RectTransform* dim = GetRectTransform(root);
  // The root is also the dimmed layer. It is pushed out equally on opposite sides, so its centre
  // stays put and a centred panel does not move.
  dim->SetOffsetMin({-4096, -4096});
  dim->SetOffsetMax({4096, 4096});
  auto* window = root->AddComponent<PopupWindow>();
  window->rect = popup.panel;
  window->ease = Ease::OutBack;
  popup.panel->SetLocalScale({0, 0, 0});  // the first showing grows in too
  window->OnShrunk.Subscribe([root] { root->SetActive(false); });
  Button* close = popup.close;
  // A popup without a close button still grows in, but gets no touch catcher, so the caller must
  // provide its way out.
  if (!close) return popup;
  close->onClick.Subscribe([window] { window->CloseUI(); });
  // A tap beside the panel, or the back key, is the close button's tap.
  auto* catcher = root->AddComponent<CloseTouchScreenUI>();
  // Raises the button's own click instead of calling CloseUI, so whatever else is subscribed to
  // the close button runs too. While the button is not interactable the touch is ignored.
  catcher->OnTouch.Subscribe([close] {
    if (close->IsInteractable()) close->onClick.Raise();
  });
  return popup;
}

namespace {

// Built once on the first call and then shared by every button that Rubber handles, so changing
// the clip changes them all.
std::shared_ptr<AnimatorController> RubberController() {
  static std::shared_ptr<AnimatorController> controller = [] {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Rubber";
    clip->length = 0.3f;
    // The scale begins and ends at 1, and the last key falls at the clip's length of 0.3. At 0.08
    // the button is 18% wider and 18% lower, then swings back with smaller and smaller changes.
    clip->tracks.push_back({.path = "", .property = AnimationTrack::Property::LocalScale,
                            .keys = {{0, {1, 1, 1}}, {0.08f, {1.18f, 0.82f, 1}}, {0.17f, {0.9f, 1.1f, 1}},
                                     {0.24f, {1.04f, 0.97f, 1}}, {0.3f, {1, 1, 1}}}});
    auto c = std::make_shared<AnimatorController>();
    c->name = "ButtonRubber";
    c->AddTriggeredClip("Pressed", clip);
    return c;
  }();
  return controller;
}

}  // namespace

// Adds its components without looking for existing ones, so call it once for a button.
void Rubber(Button* button) {
  GameObject* g = button->gameObject();
  auto* animator = g->AddComponent<Animator>();
  animator->SetController(RubberController());
  auto* rubber = g->AddComponent<ButtonRubberAnimation>();
  rubber->RubberButtonAnimator = animator;
  button->onClick.Subscribe([rubber] { rubber->SetAnimatorTrigger(); });
}

void RubberOnEveryButton(Engine& e) {
  // The clip sets absolute scales, so a button resting at 0.8 would end at 1; such buttons are
  // left out. The Animator test also makes a second run harmless.
  for (Button* button : e.FindObjectsOfType<Button>(true))
    if (!button->GetComponent<Animator>() && button->transform()->localScale() == Vector3{1, 1, 1}) Rubber(button);
}

void ZoomScaled(GameObject* worldCanvas) {
  // Authored for the station's usual zoom (20); at the closest (11) a label is not blown up
  // with the world but stays about the size it had.
  auto* scaler = worldCanvas->AddComponent<WorldSpaceUIScaler>();
  scaler->minScale = 0.6f;
  scaler->maxScale = 1;
}

void ZoomScaleEveryWorldCanvas(Engine& e) {
  // Only root canvases are taken, since a nested one already scales with its parent and would be
  // scaled twice.
  for (Canvas* canvas : e.FindObjectsOfType<Canvas>(true))
    if (!canvas->isScreenSpace() && canvas->isRootCanvas() && !canvas->GetComponent<WorldSpaceUIScaler>())
      ZoomScaled(canvas->gameObject());
}

void ScrollingBackdrop(Transform* parent) {
  RectTransform* area = kit::Fill(parent, "ScrollingBackdrop");
  auto* picture = area->gameObject()->AddComponent<RawImage>();
  picture->texture = Sprites::Get("locomotive");
  picture->color = Color::white().WithAlpha(0.08f);
  // 9 to 5.0625 is 16 to 9, which keeps the tiles square on a 16:9 area: 1280 / 9 and 720 / 5.0625
  // both give about 142.
  picture->uvRect = {0, 0, 9, 5.0625f};  // tiles of about 142 reference pixels
  // The picture fills its parent, so as a raycast target it could take taps meant for what lies
  // beneath it.
  picture->raycastTarget = false;
  auto* scroller = area->gameObject()->AddComponent<ScrollerUI>();
  scroller->picture = picture;
  scroller->xSpeed = 0.06f;
  scroller->ySpeed = 0.03f;
}

}  // namespace ws::scenes::interface_parts
