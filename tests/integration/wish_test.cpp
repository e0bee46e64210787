// A customer's wish on the shipped station: its patience bar is clearly coloured and turns red
// as the wait runs out, and a tap on the customer itself picks it, as a tap on its bubble does.
#include "core/game_manager.h"
#include "core/salvadanaio.h"
#include "customers/customer.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "support/shipped_station.h"
#include "ui_kit/fill_tint.h"

namespace ws {
namespace {

// Three of the tests call a train through the interface, step frames until a wish bubble shows,
// and then watch that one customer while time passes or a tap lands. The last needs no train, as
// it instantiates a customer template and inspects its texts and picture. FirstWish is the shared
// way in, and its result must be checked for null before use.
class WishTest : public testing::ShippedStationTest {
 protected:
  /// Calls a train and steps until a customer shows its wish.
  Customer* FirstWish() {
    Tap(At("MainCanvas/TrainStationCanvas/CallTrain"));
    // Gives up after 3600 frames, a minute at 60 frames a second, so a station where nobody wishes
    // fails the test instead of hanging it.
    for (int f = 0; f < 60 * 60; ++f) {
      StepFrames(1);
      for (Customer* c : engine->FindObjectsOfType<Customer>())
        if (Transform* w = c->transform()->Find("WishCanvas"); w && w->Find("Wishbar")->gameObject()->activeInHierarchy())
          return c;
    }
    return nullptr;
  }
  static Image* Patience(Customer* c) {
    return c->transform()->Find("WishCanvas")->Find("Wishbar")->Find("Patience")->Find("Fill")->GetComponent<Image>();
  }
};

TEST_F(WishTest, ThePatienceBarTurnsFromGreenToRedAsTheWaitRunsOut) {
  Customer* c = FirstWish();
  ASSERT_NE(c, nullptr);
  StepFrames(2);
  Image* bar = Patience(c);
  EXPECT_GT(bar->color.g, 0.5f) << "green while there is time";
  EXPECT_LT(bar->color.r, 0.5f);
  // Long enough to drain the bar below a fifth, yet short enough that the bubble must still be up.
  // A change to the customers' waiting time moves both limits.
  StepSeconds(17);
  ASSERT_TRUE(bar->gameObject()->activeInHierarchy());
  EXPECT_LT(bar->fillAmount, 0.2f);
  EXPECT_GT(bar->color.r, 0.8f) << "red when it runs out";
  EXPECT_LT(bar->color.g, 0.4f);
}

TEST_F(WishTest, ATapOnTheCustomerPicksItLikeATapOnItsBubble) {
  Customer* c = FirstWish();
  ASSERT_NE(c, nullptr);
  ASSERT_FALSE(c->CustomerChosen);
  // Copied before the tap, so the failure message names the point tapped even if the customer has
  // moved since.
  const Vector3 at = c->transform()->position();
  TapWorld(at);
  EXPECT_TRUE(c->CustomerChosen) << "the tap on the body picked the customer at " << at.x << ", " << at.y;
  EXPECT_TRUE(GameManager::Instance->CurrentShop) << "its shop is claimed";
}

TEST_F(WishTest, AWishLeftTooLongShakesTheViewAsTheCustomerTakesCoinsAway) {
  Customer* c = FirstWish();
  ASSERT_NE(c, nullptr);
  Salvadanaio::Instance->AggiungiGuadagno(100);
  VirtualCamera* rig = GameManager::Instance->MainVirtualCamera.get();
  ASSERT_NE(rig, nullptr);
  bool shook = false;
  // Stops on the first frame with noise, so the balance below is read as the shaking starts and
  // not some seconds later.
  for (float t = 0; t < 22 && !shook; t += kFrame) {
    StepFrames(1);
    shook = rig->noiseAmplitude > 0;
  }
  ASSERT_TRUE(shook) << "the view shakes when the wish runs out";
  EXPECT_LT(Salvadanaio::Instance->Guadagno, 100) << "at the moment the coins go";
  bool settled = false;
  for (float t = 0; t < 5 && !settled; t += kFrame) {  // other wishes may run out just after
    StepFrames(1);
    settled = rig->noiseAmplitude == 0;
  }
  EXPECT_TRUE(settled) << "and settles";
}

TEST_F(WishTest, TheDogsRequestIsDrawnWithPicturesNotWithLettersTheFontLacks) {
  GameObject* dog = engine->Instantiate(*engine->FindTemplate("Customer Fido"), {0, 0, 0});
  std::vector<Text*> texts;
  dog->GetComponentsInChildren(texts, true);
  // In UTF-8 a lead byte of 0xF0 or more starts a four-byte code point: U+1F600 begins with F0 and
  // fails, while the euro sign, E2 82 AC, passes. The bytes must be read as unsigned, because a
  // signed char would be negative here and pass every time.
  for (Text* t : texts)
    for (unsigned char byte : t->text) EXPECT_LT(byte, 0xF0) << "a four-byte code point (an emoji) in \"" << t->text << "\"";
  EXPECT_NE(dog->transform()->Find("PatCanvas")->Find("PatText")->Find("Paw")->GetComponent<Image>(), nullptr);
}

}  // namespace
}  // namespace ws
