#include "customers/customer_template.h"

#include <memory>

#include "camera_ui/shake_on_show.h"
#include "customers/customer.h"
#include "customers/customer_tap_area.h"
#include "customers/customer_trees.h"
#include "customers/pat_customer.h"
#include "customers/wish_bubble_spacing.h"
#include "minigames/ice_tapping/progress_bar.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/path/path_agent.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "ui_kit/fill_tint.h"
#include "ui_kit/world.h"
#include "widgets/collider_space_scaler.h"
#include "widgets/world_space_ui_scaler.h"

namespace ws {

namespace {

// The walk blend and the idle, pat and back-to-walking clips every customer shares.
std::shared_ptr<AnimatorController> CustomerController() {
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Customer";
    c->AddParameter("Horizontal", AnimatorParameterType::Float);
    c->AddParameter("Vertical", AnimatorParameterType::Float);
    c->AddParameter("Speed", AnimatorParameterType::Float);
    c->AddParameter("ReturnIdle", AnimatorParameterType::Trigger);
    c->AddParameter("ReturnToMove", AnimatorParameterType::Trigger);
    c->AddState("Move");
    c->AddState("Idle");
    c->AddTransition({.to = "Idle", .conditions = {{"ReturnIdle"}}});
    c->AddTransition({.to = "Move", .conditions = {{"ReturnToMove"}}});
    auto pat = std::make_shared<AnimationClip>();
    pat->name = "Pat";
    pat->length = 0.4f;
    c->AddTriggeredClip("Pat", pat, "Move");
    return c;
  }();
  return controller;
}

GameObject* Child(GameObject& parent, const char* name, Vector3 local, bool active) {
  GameObject* g = parent.engine().CreateObject(name, parent.transform());
  g->transform()->SetLocalPosition(local);
  g->SetActive(active);
  return g;
}

// Characters stand on the station, above its props.
constexpr int kCharacterOrder = 10;

// A face over the body, hidden until the visit shows it.
GameObject* Face(GameObject& parent, const char* name, Vector2 local, const char* emoji) {
  GameObject* g = kit::WorldPicture(parent.engine(), parent.transform(),
                                    {.name = name, .sprite = Sprites::Emoji(emoji), .position = local, .local = true,
                                     .sortingOrder = kCharacterOrder + 1})
                      ->gameObject();
  g->SetActive(false);
  return g;
}

// A short puff that trails the customer while it hurries.
GameObject* HurryEffect(GameObject& parent, const char* name, Vector3 local) {
  GameObject* g = Child(parent, name, local, false);
  auto* fx = g->AddComponent<ParticleSystem>();
  fx->main.startLifetime = 0.4f;
  fx->main.startSpeed = 0.5f;
  fx->main.startSize = 0.2f;
  fx->main.maxParticles = 16;
  fx->emission.rateOverTime = 12;
  return g;
}

// The pieces of the wish and petting displays take taps: a tap anywhere on them is the player's.
Image* UiImage(Transform* parent, const char* name, Vector2 at, Vector2 size, const Sprite* sprite) {
  return kit::Picture(parent, {.name = name, .position = at, .size = size, .sprite = sprite, .stretch = true, .raycastTarget = true});
}

Canvas* HiddenCanvas(GameObject& parent, const char* name, Vector3 local) {
  Canvas* canvas = kit::WorldCanvas(parent.engine(), parent.transform(), {.name = name, .position = local});
  canvas->gameObject()->SetActive(false);
  return canvas;
}

// What both kinds share: the character, its agent and animator, its sounds and effects.
void BuildBody(GameObject& root, Customer& customer, const CustomerLook& look, CustomerTreeParts& parts) {
  auto* body = root.AddComponent<SpriteRenderer>();
  body->sprite = look.body ? look.body : Sprites::Emoji("🧑");
  body->sortingLayer = SpriteRenderer::kObjectsLayer;
  body->sortingOrder = kCharacterOrder;
  auto* agent = root.AddComponent<PathAgent>();
  agent->maxSpeed = look.strollSpeed;
  auto* animator = root.AddComponent<Animator>();
  animator->SetController(CustomerController());
  auto* reward = root.AddComponent<AudioSource>();
  reward->clip = "Chime";
  reward->playOnAwake = false;

  customer.ID = look.id;
  customer.AI = agent;
  customer.RewardSound = reward;
  customer.Anger = Face(root, "Anger", {0, 1.1f}, "😡");
  customer.CustomerAnimator = animator;
  customer.CoinRewardTemplate = look.coinReward;
  GameObject* win = Child(root, "WinParticle", {0, 0.5f, 0}, true);
  auto* burst = win->AddComponent<ParticleSystem>();
  burst->main.playOnAwake = false;
  burst->main.loop = false;
  burst->main.duration = 0.5f;
  burst->main.startLifetime = 0.6f;
  burst->main.maxParticles = 24;
  burst->emission.rateOverTime = 0;
  burst->emission.bursts.push_back({0, 24});
  customer.WinParticle = burst;

  parts.smoke = HurryEffect(root, "Smoke", {0, -0.4f, 0});
  parts.dropLeft = HurryEffect(root, "DropLeft", {-0.3f, 0.6f, 0});
  parts.dropRight = HurryEffect(root, "DropRight", {0.3f, 0.6f, 0});
  parts.strollTime = look.strollTime;
  parts.thinkingTime = look.thinkingTime;
  parts.wishTime = look.wishTime;
  parts.pettingTime = look.pettingTime;
}

}  // namespace

Customer* BuildShopCustomer(GameObject& root, const CustomerLook& look) {
  auto* customer = root.AddComponent<Customer>();
  CustomerTreeParts parts;
  BuildBody(root, *customer, look, parts);

  // The wish bubble over the head: a tap on it picks the customer. Its bar is the patience
  // left, dark behind, green to red as it runs out.
  Canvas* wish = HiddenCanvas(root, "WishCanvas", {0, 1.4f, 0});
  // Readable at the closest zoom without being blown up with the world.
  auto* readable = wish->gameObject()->AddComponent<WorldSpaceUIScaler>();
  readable->minScale = 0.6f;
  readable->maxScale = 1;
  auto* spacing = wish->gameObject()->AddComponent<WishBubbleSpacing>();
  spacing->BaseOffset = {0, 1.4f};
  spacing->Size = {1.7f, 1.35f};
  Image* bubble = UiImage(wish->transform(), "Wishbar", {0, 0}, {1.7f, 1.35f}, Sprites::Get("bubble"));
  bubble->gameObject()->AddComponent<Button>()->onClick.Subscribe([customer] { customer->CustomerIsChosen(); });
  Image* track = UiImage(bubble->transform(), "Patience", {0, -0.45f}, {1.4f, 0.26f}, Sprites::Get("bar_track"));
  Image* fill = UiImage(track->transform(), "Fill", {0, 0}, {1.3f, 0.16f}, Sprites::White());
  fill->fillMethod = FillMethod::Horizontal;
  fill->raycastTarget = false;
  track->raycastTarget = false;
  fill->gameObject()->AddComponent<FillTint>()->Fill = fill;
  Image* shop = UiImage(bubble->transform(), "Shop", {0, 0.14f}, {0.85f, 0.85f}, nullptr);
  shop->raycastTarget = false;
  // The customer itself takes the tap as well, while its wish is up; its tap area grows as the
  // camera zooms out, where the figures are small. Never smaller than the figure.
  // Named after its customer: it is what a tap, or the minimap, finds there.
  GameObject* tapArea = Child(root, root.name.c_str(), {0, 0, 0}, true);
  auto* body = tapArea->AddComponent<CircleCollider2D>();
  body->SetIsTrigger(true);
  body->SetRadius(0.6f);
  auto* grow = tapArea->AddComponent<ColliderSpaceScaler>();
  grow->minScale = 1;
  grow->maxScale = 1.6f;
  auto* tap = tapArea->AddComponent<CustomerTapArea>();
  tap->Owner = customer;
  tap->Wishbar = bubble->gameObject();
  Image* shopImage = UiImage(wish->transform(), "ShopImage", {0, 0}, {0.5f, 0.5f}, nullptr);
  Canvas* thinking = HiddenCanvas(*wish->gameObject(), "Thinking", {0, 0, 0});
  Image* dots = UiImage(thinking->transform(), "Dots", {0, 0}, {0.8f, 0.4f}, Sprites::Emoji("💭"));

  parts.wishCanvas = wish->gameObject();
  parts.desiredShopSprite = shop;
  parts.shopImage = shopImage->gameObject();
  parts.dotsImage = dots->gameObject();
  parts.wishbar = bubble->gameObject();
  parts.thinkingCanvas = thinking;
  parts.wishFill = fill;
  parts.angryImage = Face(root, "AngryFace", {0, 1.3f}, "😠");
  // A wish left too long costs coins: the view shakes as the customer storms off.
  parts.angryImage->AddComponent<ShakeOnShow>();
  if (look.tree)
    look.tree(*customer, parts);
  else
    BuildShopCustomerTree(*customer, parts);
  return customer;
}

PatCustomer* BuildPatCustomer(GameObject& root, const CustomerLook& look) {
  auto* customer = root.AddComponent<PatCustomer>();
  CustomerTreeParts parts;
  BuildBody(root, *customer, look, parts);

  // The petting display: the request (a paw and a question, as pictures: the label font has
  // no emoji), the pat control and the bar that fills upwards.
  Canvas* display = HiddenCanvas(root, "PatCanvas", {0, 1.3f, 0});
  Image* request = UiImage(display->transform(), "PatText", {0, 0.75f}, {1.3f, 0.7f}, Sprites::Get("bubble"));
  request->raycastTarget = false;
  Image* paw = UiImage(request->transform(), "Paw", {-0.25f, 0}, {0.55f, 0.55f}, Sprites::Get("paw"));
  paw->raycastTarget = false;
  kit::Label(request->transform(), {.name = "Question", .position = {0.3f, 0}, .size = {0.5f, 0.6f},
                                    .text = kit::Literal("?"), .fontSize = 0.5f, .color = kit::kInk, .bold = true});
  GameObject* text = request->gameObject();
  Image* pat = UiImage(display->transform(), "PatButton", {0, 0}, {0.8f, 0.8f}, Sprites::Get("hand_open"));
  pat->gameObject()->AddComponent<Button>()->onClick.Subscribe([customer] { customer->UpdateProgressBar(); });
  Image* slider = UiImage(display->transform(), "PatSlider", {0.7f, 0}, {0.2f, 0.8f}, Sprites::Get("bar_track"));
  Image* bar = UiImage(slider->transform(), "Bar", {0, 0}, {0.12f, 0.72f}, Sprites::White());
  bar->color = Color::Rgb(255, 110, 150);
  bar->raycastTarget = false;
  RectTransform* barRect = GetRectTransform(bar->gameObject());
  barRect->SetAnchors({0.5f, 0}, {0.5f, 0});
  barRect->SetPivot({0.5f, 0});
  barRect->SetAnchoredPosition({0, 0.04f});
  auto* progress = bar->gameObject()->AddComponent<ProgressBar>();
  progress->SetEnabled(false);  // the customer drives its scale; its own drain and win stay off
  customer->ProgressBar = progress;

  parts.patCanvas = display;
  parts.patText = text;
  parts.patButton = pat->gameObject();
  parts.patSlider = slider->gameObject();
  BuildPatCustomerTree(*customer, parts);
  return customer;
}

}  // namespace ws
