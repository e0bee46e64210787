// Wish bubbles of customers standing close together move apart; a bubble with nobody near
// stays over its customer.
#include "customers/wish_bubble_spacing.h"
#include "platform/objects/game_object.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

using WishBubbleSpacingTest = testing::EngineTest;

TEST_F(WishBubbleSpacingTest, CloseBubblesStackAndALoneOneStaysPut) {
  std::vector<WishBubbleSpacing*> bubbles;
  LoadScene("Plaza", [&](Engine& e, Scene&) {
    for (Vector2 at : {Vector2{0, 0}, Vector2{0.5f, 0.3f}, Vector2{20, 0}}) {
      GameObject* customer = e.CreateObject("Customer");
      customer->transform()->SetPosition({at.x, at.y, 0});
      customer->transform()->SetLocalScale({2, 2, 1});
      auto* bubble = e.CreateObject("Wish", customer->transform())->AddComponent<WishBubbleSpacing>();
      bubble->BaseOffset = {0, 1.4f};
      bubble->Size = {1.7f, 1.35f};
      bubbles.push_back(bubble);
    }
  });
  StepSeconds(1);
  auto top = [](const WishBubbleSpacing* b) { return b->transform()->position().y; };
  // Bubbles are 2.7 units tall in the world (their customers are scaled by 2).
  EXPECT_NEAR(top(bubbles[0]), 2.8f, 0.05f) << "the lower customer's bubble stays";
  EXPECT_GE(top(bubbles[1]) - top(bubbles[0]), 2.7f - 0.05f) << "the other rises clear of it";
  EXPECT_NEAR(top(bubbles[2]), 2.8f, 0.05f) << "nobody near";

  bubbles[1]->gameObject()->SetActive(false);  // its wish is over
  StepSeconds(1);
  EXPECT_NEAR(bubbles[1]->transform()->localPosition().y, 1.4f, 1e-4f) << "back in place for the next wish";
}

}  // namespace
}  // namespace ws
