/*
 * Builds the scene from the parsed content on top of the shared minigame frame, which supplies the
 * world root, camera, clock, banner, session and result screens. Shelves, the other goods and the
 * cart come first; then the search receives its spots, candidates, clock widgets and list panel.
 * Last, the outcome component is tied to the search and to the frame's session and screens. The
 * wanted goods are only prepared as templates here; placing them is left to the search.
 */
#include "minigames/shopping_list/shopping_list_builder.h"

#include <string>

#include "minigames/kit/minigame_frame.h"
#include "minigames/minigame_session.h"
#include "minigames/shopping_list/clicker.h"
#include "minigames/shopping_list/list_row_layout.h"
#include "minigames/shopping_list/shopping_list_content.h"
#include "minigames/shopping_list/shopping_list_outcome.h"
#include "platform/media/camera.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "ui_kit/kit.h"

namespace ws {
namespace {
using namespace kit;

constexpr float kShelfThickness = 0.22f;
// A wanted item stands just in front of whatever else is at its spot, so no gap gives it away.
constexpr float kWantedZ = -0.1f;

// A good on a shelf: its picture, and a box to tap as big as the picture.
void Good(GameObject& g, const Sprite* sprite, float size) {
  auto* r = g.AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingLayer = SpriteRenderer::kObjectsLayer;
  r->sortingOrder = 10;
  g.AddComponent<BoxCollider2D>()->SetSize({0.9f, 0.9f});
  // The scale applies to the box as well as the picture, so both grow together: at size 1.1 the
  // 0.9 box is 0.99 world units wide.
  g.transform()->SetLocalScale({size, size, 1});
}

Template* WantedTemplate(Engine& e, const ShoppingListContent::Good& w, float size) {
  // A template already registered under this name is reused as it is, and the sprite and size
  // passed in are then ignored.
  if (Template* t = e.FindTemplate(w.name)) return t;
  // The lambda below copies the sprite pointer and the size instead of referring to w, so it can
  // run after the content object is gone.
  const Sprite* sprite = w.sprite;
  return e.CreateTemplate(w.name, [sprite, size](GameObject& root) { Good(root, sprite, size); });
}

Template* ListEntry(Engine& e) {
  if (Template* t = e.FindTemplate("ShoppingListEntry")) return t;
  return e.CreateTemplateWith<RectTransform>("ShoppingListEntry", [](GameObject& root) {
    GetRectTransform(&root)->SetSize({120, 120});
    // The root gets no image of its own, so this child is the first image the search finds and
    // fills with the item's picture.
    Picture(root.transform(), {.name = "Picture", .size = {80, 80}});
  });
}

}  // namespace

void BuildShoppingList(Engine& e, Scene&, const ShoppingListContent& c) {
  MinigameFrame frame = BuildMinigameFrame(e, {.name = "Market", .backdrop = Color::Rgb(246, 232, 205), .title = Key("market.title"),
                                               .hint = Key("market.hint"), .slideBanner = false, .clock = true, .seconds = c.seconds,
                                               .victoryTitle = Key("market.victory"), .loseTitle = Key("market.lose")});
  const Vector3 origin = frame.world->position();
  // Content points are relative to the world root in x and y, while z is used as given: with the
  // root at (100, 0), the point (2, 1) becomes (102, 1).
  auto at = [origin](Vector2 p, float z = 0) { return Vector3{origin.x + p.x, origin.y + p.y, z}; };

  for (size_t i = 0; i < c.shelves.size(); ++i) {
    const ShoppingListContent::Shelf& s = c.shelves[i];
    GameObject* board = e.CreateObject("Shelf" + std::to_string(i + 1), frame.world);
    board->transform()->SetPosition(at(s.at));
    auto* r = board->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::MakeShape(Sprite::Shape::RoundedRect, Color::Rgb(160, 110, 70), {100, 100}, 0.2f);
    r->sortingLayer = SpriteRenderer::kObjectsLayer;
    board->transform()->SetLocalScale({s.width, kShelfThickness, 1});
  }
  for (const ShoppingListContent::Good& o : c.others) {
    GameObject* g = e.CreateObject(o.name, frame.world);
    g->transform()->SetPosition(at(o.at));
    Good(*g, o.sprite, c.itemSize);
  }
  // The cart the found goods go into.
  GameObject* cart = e.CreateObject("Cart", frame.world);
  // A z of 0.5 is farther back than the goods at 0 and the arriving items at -0.1.
  cart->transform()->SetPosition(at(c.target, 0.5f));
  auto* cartLook = cart->AddComponent<SpriteRenderer>();
  cartLook->sprite = Sprites::Get("cart");
  cartLook->sortingLayer = SpriteRenderer::kObjectsLayer;
  cart->transform()->SetLocalScale({2, 2, 1});

  GameObject* searchObject = e.CreateObject("Clicker", frame.world);
  auto* search = searchObject->AddComponent<Clicker>();
  search->StartSeconds = c.seconds;
  // The same depth as the spots, so an item does not change z on its flight.
  search->TargetPosition = at(c.target, kWantedZ);
  search->ease = c.flightEase;
  search->ScaleEase = c.scaleEase;
  search->SceneCamera = frame.camera;
  search->TimerText = frame.clockText;
  search->TimerImage = frame.clockFill;
  search->TaskUI = frame.banner->gameObject();
  for (const Vector2& p : c.positions) {
    GameObject* spot = e.CreateObject("Spot", frame.world);
    spot->transform()->SetPosition(at(p, kWantedZ));
    search->positions.push_back(spot->transform());
  }
  // ReadShoppingList rejects repeated names among the wanted goods, so the lookup by name cannot
  // give two candidates the same template.
  for (const ShoppingListContent::Good& w : c.wanted) search->ObjectsToFind.push_back({w.sprite, WantedTemplate(e, w, c.itemSize)});

  // The shopping list, under the clock.
  Image* list = Picture(frame.playArea, {.name = "ShoppingList", .anchor = kTopLeft, .position = {20, -104}, .size = {300, 200},
                                         .sprite = Sprites::Get("panel"), .stretch = true});
  Label(list->transform(), {.name = "Title", .anchor = kTop, .position = {0, -8}, .size = {280, 44}, .text = Key("market.list"),
                            .fontSize = 26, .bold = true, .wrap = false});
  RectTransform* row = kit::Rect(list->transform(), {.name = "Items", .anchor = kBottom, .position = {0, 20}, .size = {280, 120}});
  // With entries 120 wide this leaves a gap of 10; two entries span 250 of the row's 280.
  row->gameObject()->AddComponent<ListRowLayout>()->spacing = 130;
  search->CanvasTransform = row;
  search->ObjectUITemplate = ListEntry(e);

  // The outcome does nothing while Search is unset, and it shows whichever of the two frame
  // screens fits the result.
  auto* outcome = searchObject->AddComponent<ShoppingListOutcome>();
  outcome->Search = search;
  outcome->Session = frame.session;
  outcome->VictoryScreen = frame.victory;
  outcome->LoseScreen = frame.lose;
}

}  // namespace ws
