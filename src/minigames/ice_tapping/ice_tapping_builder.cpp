/*
 * Assembles the ice-tapping scene: the common frame comes first, the play area goes into the
 * frame's world, and ConnectFrame ties the controller to the frame. The button, the tutorial hand
 * and the launcher are then added on top. During play, control runs from the MixerButton's events
 * straight into IceMinigame3.
 */
#include "minigames/ice_tapping/ice_tapping_builder.h"

#include "minigames/ice_tapping/ice_minigame3.h"
#include "minigames/ice_tapping/ice_tapping_play.h"
#include "minigames/ice_tapping/mixer_button.h"
#include "minigames/ice_tapping/start_ice_minigame3.h"
#include "minigames/kit/minigame_frame.h"
#include "minigames/minigame_session.h"
#include "platform/media/audio_source.h"
#include "platform/media/sprite.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "ui_kit/kit.h"

namespace ws {
namespace {
using namespace kit;

// Canvas units of the reference screen: the button under the mixer.
constexpr Vector2 kButtonAt{-144, 30};
constexpr Vector2 kButtonSize{300, 120};

}  // namespace

void BuildIceTapping(Engine& e, Scene&, const IceTappingContent& c) {
  // The hand is used further down without a null check, so this code relies on the frame being
  // asked for one.
  MinigameFrame frame = BuildMinigameFrame(e, {.name = "IceTapping", .backdrop = Color::Rgb(240, 236, 255), .cameraSize = 5,
                                               .title = Key("tapping.title"), .hint = Key("tapping.hint"), .clock = true,
                                               .seconds = c.startSeconds, .hand = true,
                                               .victoryTitle = Key("tapping.victory"), .loseTitle = Key("tapping.lose")});
  IceTappingParts parts = BuildIceTappingPlay(e, frame.world, c);
  IceMinigame3* tapping = parts.tapping;
  ConnectFrame(*tapping, frame);
  // The source sits on the controller's own object; UpdateProgressBar plays it if sound effects
  // are on.
  tapping->MixerSound = tapping->gameObject()->AddComponent<AudioSource>();
  tapping->MixerSound->clip = "Whoosh";

  // The button: a press ends the tutorial, taps and shakes; the release stops the shake.
  Image* face = Picture(frame.playArea, {.name = "MixerButton", .anchor = kBottom, .position = kButtonAt, .size = kButtonSize,
                                         .sprite = Sprites::Get("button_green"), .stretch = true, .raycastTarget = true});
  Label(face->transform(), {.name = "Label", .size = kButtonSize, .text = Key("tapping.button"), .fontSize = 44,
                            .color = Color::white(), .bold = true});
  auto* button = face->gameObject()->AddComponent<MixerButton>();
  // The first press both ends the tutorial, which lets the countdown run once the launcher has
  // started it, and counts as a tap. The handlers hold a plain pointer, so the controller must
  // live as long as the button can fire.
  button->onPressed.Subscribe([tapping] {
    tapping->SetTutorialDone();
    tapping->UpdateProgressBar();
    tapping->PlayMixerAnimation();
  });
  button->onReleased.Subscribe([tapping] { tapping->StopMixerAnimation(); });

  // The first time, the hand points at the button from its right.
  frame.hand->sprite = c.handSprite;
  // Derived from the button's constants, so the hand follows when they change: x is -144 + 150 +
  // 60 = 66, which is 60 beyond the button's right edge, and y is -360 + 30 + 60 = -270.
  frame.hand->rectTransform()->SetAnchoredPosition({kButtonAt.x + kButtonSize.x / 2 + 60, -360 + kButtonAt.y + kButtonSize.y / 2});
  // The controller shows the hand in Start if the tutorial is still open, and hides it on the
  // first press.
  tapping->HandTut = frame.hand->gameObject();

  auto* launcher = e.CreateObject("StartIceMinigame3", frame.canvas->transform())->AddComponent<StartIceMinigame3>();
  launcher->UIRect = frame.banner;
  // OutBack overshoots the end of the slide a little before settling.
  launcher->ease = Ease::OutBack;
}

}  // namespace ws
