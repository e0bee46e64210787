// The settings panel: the sound-effects and music switches, the language, the maker's pages and
// the version.
#include "scenes/interface_parts.h"

#include <memory>
#include <string>

#include "core/game_manager.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/sprite.h"
#include "platform/objects/game_object.h"
#include "platform/services/build_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "ui_kit/popup.h"
#include "widgets/settings_panel.h"
#include "widgets/switch_ui.h"

namespace ws::scenes::interface_parts {
namespace {

using namespace kit;

// The switch's track, and where its knob rests at each end (from the track's top-right pivot).
constexpr Vector2 kTrack{124, 56};
// Both ends keep the knob's centre 28 units from the edge, half the track's height of 56. Off is
// at x = -124 + 28 = -96 and On at -28, a slide of 68 units; the 46-unit knob keeps a margin of 5.
constexpr Vector3 kKnobOff{-kTrack.x + 28, -kTrack.y / 2, 0};
constexpr Vector3 kKnobOn{-28, -kTrack.y / 2, 0};

// The knob slides to the right when "MusicOn" turns true and back when it turns false.
std::shared_ptr<AnimatorController> KnobController() {
  // Built on the first call and shared by every switch row. Each row has its own Animator, so the
  // switches move independently, but a change to these clips shows in all rows.
  static std::shared_ptr<AnimatorController> controller = [] {
    auto slide = [](const char* name, Vector3 from, Vector3 to) {
      auto clip = std::make_shared<AnimationClip>();
      clip->name = name;
      clip->length = 0.15f;
      // The path is looked up by name: it must match the "Knob" child that SwitchRow creates under
      // the object with the Animator. The last key's time equals the clip's length, so the slide
      // finishes with the clip.
      clip->tracks.push_back({.path = "Knob", .property = AnimationTrack::Property::LocalPosition,
                              .keys = {{0, from}, {0.15f, to}}});
      return clip;
    };
    auto c = std::make_shared<AnimatorController>();
    c->name = "SwitchKnob";
    c->AddParameter("MusicOn", AnimatorParameterType::Bool);
    // Each state holds the slide that arrives at its own side, so the clip's last frame is also
    // the resting place: "Off" runs from x = -28 to -96, "On" the other way.
    c->AddState("Off", slide("Off", kKnobOn, kKnobOff));
    c->AddState("On", slide("On", kKnobOff, kKnobOn));
    c->AddTransition({.from = "Off", .to = "On", .conditions = {{"MusicOn", AnimatorCondition::Mode::If}}});
    c->AddTransition({.from = "On", .to = "Off", .conditions = {{"MusicOn", AnimatorCondition::Mode::IfNot}}});
    return c;
  }();
  return controller;
}

// A row of the panel: an icon, a name, and the switch at the right.
SwitchUI* SwitchRow(RectTransform* panel, const char* name, float y, const char* icon, const char* label, bool sfx,
                    AudioSource* source) {
  Picture(panel, {.name = std::string(name) + "Icon", .anchor = kTopLeft, .position = {40, y}, .size = {52, 52},
                  .sprite = Sprites::Get(icon)});
  Label(panel, {.name = std::string(name) + "Label", .anchor = kTopLeft, .position = {104, y}, .size = {300, 52},
                .text = Key(label), .fontSize = 30, .alignment = TextAnchor::MiddleLeft});
  // The button's background serves as the track. It must have the size kTrack, because the knob's
  // two positions are worked out from it.
  ButtonParts track = MakeButton(panel, {.name = name, .anchor = kTopRight, .position = {-40, y}, .size = kTrack});
  const Sprite* on = Sprites::MakeShape(Sprite::Shape::RoundedRect, Color::Rgb(76, 175, 80), kTrack, 0.5f);
  const Sprite* off = Sprites::MakeShape(Sprite::Shape::RoundedRect, Color::Rgb(150, 150, 158), kTrack, 0.5f);
  // No position is given, since the clips write the knob's local position. Renaming this child
  // would break their path.
  Picture(track.back->transform(), {.name = "Knob", .size = {46, 46},
                                    .sprite = Sprites::MakeShape(Sprite::Shape::Circle, Color::white())});
  auto* animator = track.back->gameObject()->AddComponent<Animator>();
  animator->SetController(KnobController());
  auto* ui = track.back->gameObject()->AddComponent<SwitchUI>();
  // One flag settles both the setting's name and its kind, so the two cannot disagree.
  ui->ThisSettingName = sfx ? "SFX" : "BGM";
  ui->IsSFX = sfx;
  ui->OnSprite = on;
  ui->OffSprite = off;
  ui->UIImage = track.back;
  ui->KnobAnimator = animator;
  // The field takes the row's own source in both cases: for the effects row it holds the effects
  // source, not the music.
  ui->BGM = source;
  track.button->onClick.Subscribe([ui] { ui->Swap(); });
  return ui;
}

}  // namespace

// Call this after BuildSounds, which assigns the two audio sources read below; they are fetched
// once here, so a source assigned later would not reach the switches.
void BuildSettingsPanel(Transform* edges, Transform* popups, GameManager& game) {
  Button* open = MakeButton(edges, {.name = "Settings", .anchor = kBottomRight, .position = {-20, 20}, .size = {96, 96},
                                    .icon = Sprites::Get("settings")})
                     .button;
  PopupParts popup = GrowingPopup(popups, {.name = "SettingsPanel", .title = Key("settings.title"), .panelSize = {640, 560}});
  RectTransform* panel = popup.panel;
  // The component goes on the popup's root, the same object the Settings button activates.
  auto* settings = popup.root->AddComponent<SettingsPanel>();
  SwitchRow(panel, "SFXSwitch", -100, "sound_on", "settings.sfx", true, game.SFXCanvasAudio.get());
  SwitchRow(panel, "BGMSwitch", -170, "music", "settings.music", false, game.BGMAudio.get());

  Label(panel, {.name = "LanguageLabel", .anchor = kTopLeft, .position = {40, -240}, .size = {200, 52},
                .text = Key("settings.language"), .fontSize = 30, .alignment = TextAnchor::MiddleLeft});
  // The x values are measured from the panel's right edge to the button's right edge. At a width
  // of 140, Italian covers -180 to -40 and English -330 to -190, which leaves 10 units between
  // them.
  const struct {
    const char* code;
    const char* key;
    float x;
  } languages[] = {{"en", "settings.english", -190}, {"it", "settings.italian", -40}};
  for (const auto& l : languages) {
    ButtonParts b = MakeButton(panel, {.name = std::string("Language_") + l.code, .anchor = kTopRight,
                                       .position = {l.x, -240}, .size = {140, 56}, .label = Key(l.key)});
    Image* mark = Picture(b.back->transform(), {.name = "Chosen", .anchor = kTopRight, .position = {10, 10}, .size = {32, 32},
                                                .sprite = Sprites::MakeShape(Sprite::Shape::Circle, Color::Rgb(76, 175, 80))});
    Label(mark->transform(), {.name = "Check", .size = {32, 32}, .text = Literal("✓"), .fontSize = 24,
                              .color = Color::white(), .bold = true});
    // Each language code is paired with its own mark, so the settings panel can tell which mark
    // belongs to which language. A new language needs just a row in the table above and room for
    // its button.
    settings->LanguageMarks.emplace_back(l.code, mark->gameObject());
    // The handler keeps its own copy of the code, because `l` refers to a local array that is gone
    // when the tap comes.
    const std::string code = l.code;
    b.button->onClick.Subscribe([settings, code] { settings->ChooseLanguage(code); });
  }

  ButtonParts about = MakeButton(panel, {.name = "AboutUs", .anchor = kTop, .position = {-150, -320}, .size = {260, 60},
                                         .label = Key("settings.about")});
  ButtonParts privacy = MakeButton(panel, {.name = "Privacy", .anchor = kTop, .position = {150, -320}, .size = {260, 60},
                                           .label = Key("settings.privacy")});
  // The handlers store this pointer, so the game manager must outlive the panel's buttons.
  GameManager* manager = &game;
  about.button->onClick.Subscribe([manager] { manager->OpenFeedbackUrl(); });
  privacy.button->onClick.Subscribe([manager] { manager->OpenPrivacyUrl(); });
  // Placed clear of the page buttons: they end 380 units below the panel's top (320 + 60), and the
  // notice starts at 392.
  Text* notice = Label(panel, {.name = "PageNotice", .anchor = kTop, .position = {0, -392}, .size = {580, 60},
                               .text = Key("settings.no_browser"), .fontSize = 22, .color = Color::Rgb(190, 50, 40)});
  settings->PageNotice = notice->gameObject();
  Label(panel, {.name = "Version", .anchor = kBottomLeft, .position = {24, 20}, .size = {200, 30},
                .text = Key("settings.version", {BuildSettings::GameVersion()}), .fontSize = 20,
                .color = Color::Rgb(120, 112, 104), .alignment = TextAnchor::MiddleLeft});
  GameObject* root = popup.root;
  // Subscribed at the end because the popup did not exist yet when the button was made.
  open->onClick.Subscribe([root] { root->SetActive(true); });
}

}  // namespace ws::scenes::interface_parts
