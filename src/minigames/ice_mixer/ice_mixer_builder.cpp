/*
 * Assembles the scene from the outside in. The shared frame comes first, because its world, play
 * area, hand and banner are used by what follows. The play parts come next and yield the
 * controller, which is then connected to the frame and given to the lid's toggle. Last come the
 * tutorial's hand and note, which the controller shows and hides, and the launcher, which receives
 * the frame's banner.
 */
#include "minigames/ice_mixer/ice_mixer_builder.h"

#include "minigames/ice_mixer/ice_minigame2.h"
#include "minigames/ice_mixer/ice_mixer_play.h"
#include "minigames/ice_mixer/lid_toggle.h"
#include "minigames/ice_mixer/start_ice_minigame2.h"
#include "minigames/kit/minigame_frame.h"
#include "minigames/minigame_session.h"
#include "minigames/unload_shop_scene.h"
#include "platform/media/sprite.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "ui_kit/kit.h"

namespace ws {
namespace {
using namespace kit;

// Canvas units of the reference screen: the lid control at the bottom, left of the middle,
// under the throws' arcs.
constexpr Vector2 kLidAt{-40, 24};
// The tutorial's hand and note are placed from this and kLidAt, so they follow when the control is
// moved or resized.
constexpr Vector2 kLidSize{260, 100};

}  // namespace

void BuildIceMixer(Engine& e, Scene&, const IceMixerContent& c) {
  MinigameFrame frame = BuildMinigameFrame(e, {.name = "IceMixer", .backdrop = Color::Rgb(255, 240, 246), .cameraSize = 5,
                                               .title = Key("mixer.title"), .hint = Key("mixer.hint"), .clock = true,
                                               .seconds = c.startSeconds, .hand = true,
                                               .victoryTitle = Key("mixer.victory"), .loseTitle = Key("mixer.lose")});
  IceMixerParts parts = BuildIceMixerPlay(e, frame.world, c);
  IceMinigame2* mixer = parts.mixer;
  ConnectFrame(*mixer, frame);

  ButtonParts lid = MakeButton(frame.playArea, {.name = "Lid", .anchor = kBottom, .position = kLidAt, .size = kLidSize,
                                                .label = Key("mixer.open"), .icon = c.lidSprite,
                                                .style = ButtonStyle::Green});
  auto* toggle = lid.button->gameObject()->AddComponent<LidToggle>();
  toggle->Mixer = mixer;
  toggle->Label = lid.label;
  // The captured pointer is to a component on the button's own object, so it sits beside the
  // button that calls it.
  lid.button->onClick.Subscribe([toggle] { toggle->Toggle(); });

  // The first time: the hand points at the control, with a line above it.
  const Vector2 lidMiddle{kLidAt.x, -360 + kLidAt.y + kLidSize.y / 2};
  // With the present numbers the middle is (-40, -286), which puts the hand at (140, -296): 50
  // units beyond the button's right edge at 90, and 10 below its middle.
  frame.hand->rectTransform()->SetAnchoredPosition(lidMiddle + Vector2(kLidSize.x / 2 + 50, -10));
  frame.hand->sprite = c.handSprite;
  mixer->HandTut = frame.hand->gameObject();
  // Its height above the bottom is 24 + 100 + 16 = 140, which leaves a gap of 16 over the control.
  Image* note = Picture(frame.playArea, {.name = "TutText", .anchor = kBottom, .position = {kLidAt.x, kLidAt.y + kLidSize.y + 16},
                                         .size = {640, 70}, .sprite = Sprites::Get("panel"), .stretch = true});
  Label(note->transform(), {.name = "Words", .size = {620, 60}, .text = Key("mixer.tutorial"), .fontSize = 26, .bold = true});
  // Starts hidden; the controller's Start shows it only while the tutorial is still to be done.
  note->gameObject()->SetActive(false);
  mixer->TutText = note->gameObject();

  auto* launcher = e.CreateObject("StartIceMinigame2", frame.canvas->transform())->AddComponent<StartIceMinigame2>();
  launcher->UIRect = frame.banner;
  launcher->ease = Ease::OutBack;
}

}  // namespace ws
