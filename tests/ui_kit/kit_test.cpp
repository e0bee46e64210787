// The interface kit: builders hand back their parts, and labels say their words through keys
// that follow a language change at once.
#include "platform/base/localization.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "support/engine_fixture.h"
#include "ui_kit/popup.h"
#include "ui_kit/world.h"

namespace ws {
namespace {

using namespace kit;

// Exercises the interface kit's builders against a real engine with a fixed screen size and
// English as the starting language. Each test builds parts from keys or literals, then reads the
// resulting texts, sizes and active states, mostly around a switch to Italian. Tap sends a press
// through the event system at the middle of a component's rectangle, so a button is tested by its
// place on the screen and not by calling its handler.
class KitTest : public testing::EngineTest {
 protected:
  KitTest() {
    engine->Get<Screen>().SetSize(1280, 720);
    engine->Get<Localization>().SetLanguage("en");
  }
  void Tap(Component* c) { engine->Get<EventSystem>().Tap(GetRectTransform(c->gameObject())->worldRect().center()); }
};

TEST_F(KitTest, HelloWorldAPopupHandsBackItsPartsAndItsCloseButtonHidesIt) {
  // Declared outside the builder, which fills it by reference, so the parts can be used after the
  // scene is loaded.
  PopupParts popup;
  LoadScene("Menu", [&](Engine& e, Scene&) {
    Transform* canvas = CreateCanvas(e, "Interface")->transform();
    popup = Popup(canvas, {.name = "Help", .title = Key("settings.title"), .message = Key("idle.message")});
  });
  // An assertion and not an expectation, because the lines below dereference the button.
  ASSERT_NE(popup.close, nullptr);
  EXPECT_EQ(popup.title->text, "Settings");
  EXPECT_EQ(popup.message->text, "A coin a minute, up to twenty.");
  // The popup is still hidden here, so the search is told to take in inactive objects.
  EXPECT_EQ(popup.close->GetComponentInChildren<Text>(true)->text, "OK");
  EXPECT_EQ(popup.panel->gameObject()->transform()->parent(), popup.root->transform());
  EXPECT_FALSE(popup.root->activeSelf()) << "a popup starts hidden";

  popup.root->SetActive(true);
  StepFrames(1);
  Tap(popup.close);
  EXPECT_FALSE(popup.root->activeSelf());

  // Without a close button and a message there are none to hand back.
  PopupParts bare = Popup(popup.root->transform()->parent(), {.name = "Bare", .closeButton = false});
  EXPECT_EQ(bare.close, nullptr);
  EXPECT_EQ(bare.message, nullptr);
}

TEST_F(KitTest, KeyedLabelsFollowALanguageChangeAtOnceAndLiteralsStayAsTheyAre) {
  Transform* canvas = CreateCanvas(*engine, "Interface")->transform();
  CardParts card = Card(canvas, {.name = "Card", .title = Key("decoration.basil_pot"),
                                 .subtitle = Key("menu.revenue", {"5"}), .price = Literal("40"),
                                 .doneText = Key("menu.bought")});
  // The argument is itself a key, so both the sentence and the shop's name are looked up again
  // when the language changes.
  Text* title = Label(canvas, {.name = "Title", .text = Key("menu.title", {TextArg::Key("shop.trattoria")})});
  Text* price = card.button->GetComponentInChildren<Text>();
  Text* overwritten = Label(canvas, {.name = "Overwritten", .text = Key("button.collect")});
  // Writing plain text drops the label's key. Without that, the switch to Italian would replace
  // "12" with the translated word.
  overwritten->text = "12";  // a component writes a number over it

  EXPECT_EQ(card.title->text, "Basil pot");
  EXPECT_EQ(title->text, "Trattoria decorations");
  engine->Get<Localization>().SetLanguage("it");
  EXPECT_EQ(card.title->text, "Basilico");
  EXPECT_EQ(title->text, "Trattoria: decorazioni");
  EXPECT_EQ(price->text, "40");
  EXPECT_EQ(overwritten->text, "12");
  EXPECT_EQ(overwritten->key(), "");
  EXPECT_EQ(card.done->GetComponentInChildren<Text>(true)->text, "✔ Comprato");
  EXPECT_FALSE(card.done->activeSelf());
  EXPECT_EQ(card.locked, nullptr) << "a card without a padlock unless asked";

  // Switching back shows that the keyed title still follows, while the overwritten label has not
  // regained its old words.
  engine->Get<Localization>().SetLanguage("en");
  EXPECT_EQ(card.title->text, "Basil pot");
  EXPECT_EQ(overwritten->text, "12") << "a literal written over a keyed text stays";
}

TEST_F(KitTest, AWorldLabelsBackStaysAsWideAsItsWordsInEachLanguage) {
  GameObject* sign = engine->CreateObject("Sign");
  Text* label = WorldLabel(*engine, sign->transform(), {.text = Key("scenery.platform_1"), .height = 1});
  // The same label with a given width, to contrast with the one above, which takes its width from
  // its words.
  Text* number = WorldLabel(*engine, sign->transform(), {.text = Literal("1"), .height = 1, .width = 3});
  // Measures the label's parent, the root that the words and the back share.
  auto width = [](Text* t) { return GetRectTransform(t->transform()->parent()->gameObject())->sizeDelta().x; };
  // Kept before the switch: "Binario 1" is shorter than "Platform 1", so the width must shrink.
  const float english = width(label);
  EXPECT_EQ(label->text, "Platform 1");
  engine->Get<Localization>().SetLanguage("it");
  EXPECT_EQ(label->text, "Binario 1");
  EXPECT_LT(width(label), english);
  Transform* back = label->transform()->parent()->Find("Back");
  ASSERT_NE(back, nullptr);
  // The back has its own rectangle, so it is compared with the root to show that both were
  // resized.
  EXPECT_FLOAT_EQ(GetRectTransform(back->gameObject())->sizeDelta().x, width(label));
  EXPECT_FLOAT_EQ(width(number), 3) << "a label of fixed width keeps it";
}

}  // namespace
}  // namespace ws
