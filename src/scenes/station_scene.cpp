/*
 * Builds the whole station scene in one pass: managers, cameras, ground, train and customer
 * templates, interface, shops and tutorial, wired to each other by pointers. The helpers above
 * BuildStation make templates, which are looked up by name first and so made once per engine, and
 * the scenery. BuildStation then runs in a fixed order, because each builder takes what earlier
 * ones left: the `Ui` struct gathers canvases, sounds, popups and tutorial locks on the way. The
 * passes over every button and world canvas come after all of these exist, and the main canvas is
 * hidden last, until the camera's intro ends.
 */
#include "scenes/station_scene.h"

#include <string>
#include <vector>

#include "camera_ui/camera_shake.h"
#include "camera_ui/camera_system.h"
#include "camera_ui/target_frame_rate.h"
#include "core/call_train.h"
#include "core/coin_town.h"
#include "core/economy_manager.h"
#include "core/game_manager.h"
#include "core/idle_counter.h"
#include "core/salvadanaio.h"
#include "core/ticket_manager.h"
#include "customers/customer_template.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/media/sprite_renderer.h"
#include "platform/path/path_grid.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "scenes/content.h"
#include "scenes/station_parts.h"
#include "scenes/interface_parts.h"
#include "shops/purchase_decoration.h"
#include "station/station_manager.h"
#include "station/train_template.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_templates.h"
#include "tutorial/tutorial_trees.h"
#include "ui_kit/popup.h"
#include "ui_kit/world.h"

namespace ws::scenes {
namespace {

using namespace kit;
using namespace station_parts;
using namespace interface_parts;

// The tappable coin that customers leave as a reward. If the template already exists it is
// returned as it is, and `pickSound` goes unused.
Template* CoinTemplate(Engine& e, AudioSource* pickSound) {
  if (Template* t = e.FindTemplate("CoinPickUp")) return t;
  // The sound is the station's: the pick-up is gone before it ends.
  const Ref<AudioSource> sound = pickSound;
  return e.CreateTemplate("CoinPickUp", [sound](GameObject& root) {
    Engine& en = root.engine();
    SpriteRenderer* r =
        WorldPicture(en, root.transform(), {.name = "Coin", .sprite = Sprites::Get("coin"), .size = 1.3f, .sortingOrder = 20});
    // Half a unit nearer to the camera, which stands at z -10, than the coin's root.
    r->gameObject()->transform()->SetLocalPosition({0, 0, -0.5f});
    auto* hit = r->gameObject()->AddComponent<CircleCollider2D>();
    // A trigger detects contact without pushing anything, so coins on the ground never block a
    // customer's way. It shares its object with CoinTown, which handles the pick-up.
    hit->SetIsTrigger(true);
    r->gameObject()->AddComponent<CoinTown>()->CoinPickSound = sound;
  });
}

// The ordinary train ("Train"), or one of the tutorial's, which lets out `passenger` alone and
// waits until the tutorial's business with it is done.
Template* TrainTemplateFor(Engine& e, const content::Station& st, const std::string& name = "Train",
                           Template* passenger = nullptr, bool tutorialTrain = false) {
  // The name alone decides: a second call with another passenger or look under the same name would
  // get the first train back. Each variant therefore needs a name of its own, as "Tutorial Train"
  // and "Welcome Train" have.
  if (Template* t = e.FindTemplate(name)) return t;
  TrainLook look{.body = st.trainSprite, .arrivalSpeed = st.trainSpeed, .departureSpeed = st.trainSpeed,
                 .spawnInterval = st.spawnInterval, .tutorialTrain = tutorialTrain, .carriages = 3,
                 .carriage = Sprites::Get("carriage")};
  // Only a train with a given passenger gets the tutorial's behaviour tree; otherwise `tree` stays
  // unset and BuildTrain makes the choice.
  if (passenger)
    look.tree = [passenger](GameObject& train, const TrainTreeSettings& settings) {
      return BuildTutorialTrainTree(train, settings, passenger);
    };
  // The look is captured by value, so the builder holds its own copy and does not lean on this
  // call's locals. The scale is applied to the finished train and leaves z at 1, so depths within
  // it are kept.
  return e.CreateTemplate(name, [look](GameObject& root) {
    BuildTrain(root, look);
    root.transform()->SetLocalScale({4, 4, 1});
  });
}

// Joins what differs by kind (id, body) with the times shared by the whole station, so ordinary
// and tutorial customers of a kind look and wait alike.
CustomerLook LookOf(const content::CustomerKind& k, const content::Station& st, Template* coin) {
  return {.id = k.id, .body = k.sprite, .coinReward = coin, .strollTime = st.strollTime, .thinkingTime = st.thinkingTime,
          .wishTime = st.wishTime, .pettingTime = st.pettingTime};
}

// Returns one template per customer kind, in the content's order. Names must differ between kinds:
// two of the same name would both get the first one's template.
std::vector<Template*> CustomerTemplates(Engine& e, const content::Station& st, Template* coin) {
  std::vector<Template*> out;
  for (const content::CustomerKind& k : st.customers) {
    const std::string name = "Customer " + k.name;
    if (Template* t = e.FindTemplate(name)) {
      out.push_back(t);
      continue;
    }
    const CustomerLook look = LookOf(k, st, coin);
    // Copied out for the builder, which then needs neither `k` nor the content's list.
    const bool pat = k.pat;
    out.push_back(e.CreateTemplate(name, [look, pat](GameObject& root) {
      if (pat)
        BuildPatCustomer(root, look);
      else
        BuildShopCustomer(root, look);
      root.transform()->SetLocalScale({2, 2, 1});
    }));
  }
  return out;
}

// The tutorial's customer: the content's kind, whose visit opens the tutorial's minigame.
Template* TutorialCustomerTemplate(Engine& e, const content::Station& st, Template* coin) {
  // The index comes from the content and is not checked here, so it must lie within the list of
  // customers.
  const content::CustomerKind& k = st.customers[st.tutorial.customer];
  // The prefix keeps this apart from the ordinary template of the same kind, "Customer " and the
  // name, which has a different behaviour.
  const std::string name = "Tutorial Customer " + k.name;
  if (Template* t = e.FindTemplate(name)) return t;
  const CustomerLook look = LookOf(k, st, coin);
  const std::string minigame = st.tutorial.minigame;
  return e.CreateTemplate(name, [look, minigame](GameObject& root) {
    BuildTutorialCustomer(root, look, minigame);
    root.transform()->SetLocalScale({2, 2, 1});
  });
}

// Draws the backdrop in layers by sorting order: grass 0, plaza 1, platform and ballast 2, edge,
// sleepers and roof 3, rails 4. Scenery shares 2 with the platform.
void BuildGround(Engine& e, const content::Station& st) {
  Transform* ground = e.CreateObject("Ground")->transform();
  // Qualified in full because kit has a Rect of its own, and both are visible here.
  const ::ws::Rect box = st.cameraBox;
  const Vector2 c = box.center();
  auto shape = [&](const char* name, const Sprite* sprite, Vector2 center, Vector2 size, int order) {
    WorldShape(e, ground, {.name = name, .sprite = sprite, .center = center, .size = size, .sortingOrder = order});
  };
  // The extra 40 puts 20 units of grass beyond the camera box on each side, so a view that reaches
  // past the box still shows ground. The track's strips are widened the same way.
  shape("Grass", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(142, 196, 110)), c, {box.width + 40, box.height + 40}, 0);
  shape("Plaza", Sprites::MakeShape(Sprite::Shape::RoundedRect, Color::Rgb(236, 222, 196), {100, 100}, 0.1f), {0, -5},
        {96, 26}, 1);
  const float trackY = st.trackStop.y;
  shape("Platform", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(176, 176, 186)), {0, st.boarding.y + 1.8f},
        {box.width + 40, 5.5f}, 2);
  // Centred 2.4 below the track and half a unit high, the edge ends at 2.15 below it, just clear
  // of the ballast, which reaches 2 below.
  shape("Platform edge", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(250, 214, 60)), {0, trackY - 2.4f},
        {box.width + 40, 0.5f}, 3);
  shape("Ballast", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(120, 104, 92)), {0, trackY}, {box.width + 40, 4}, 2);
  // 73 sleepers, 2.2 apart, cover -79.2 to 79.2. The range is fixed, unlike the rails, which
  // follow the box's width; a much wider station needs more of them.
  for (int i = -36; i <= 36; ++i)
    shape("Sleeper", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(92, 64, 44)), {static_cast<float>(i) * 2.2f, trackY},
          {0.6f, 3.2f}, 3);
  // The rails lie 1 unit either side of the track's middle, within the sleepers, which reach 1.6.
  for (float dy : {-1.0f, 1.0f})
    shape("Rail", Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(70, 70, 80)), {0, trackY + dy}, {box.width + 40, 0.3f}, 4);
  shape("Station roof", Sprites::MakeShape(Sprite::Shape::RoundedRect, Color::Rgb(190, 80, 70), {100, 100}, 0.2f),
        {0, trackY + 4.4f}, {30, 3}, 3);
  for (const content::Placed& p : st.scenery) {
    SpriteRenderer* r = WorldPicture(e, e.CreateObject("Scenery")->transform(),
                                     {.name = p.name, .sprite = p.sprite, .position = p.position, .size = p.size, .sortingOrder = 2});
    // The label hangs below the picture by 0.6 of its size and 0.6 more: a picture of size 5 has
    // it 3.6 below its centre. Scenery without a label gets none.
    if (!p.label.empty())
      WorldLabel(e, r->transform(), {.text = Key(p.label), .offset = {0, -p.size * 0.6f - 0.6f}, .height = 1.0f});
  }
}

// The shared confirm panel: its parts are filled by the card that opens it.

}  // namespace

// Assembles the scene from the current content. Several preconditions rest on that content: at
// least as many trains as there are records, and five records for the levels below.
void BuildStation(Engine& e, Scene&) {
  const content::Content& c = content::Current();
  const content::Station& st = c.station;
  e.Get<EventSystem>();

  // Managers first: the shops and the station find them when they awake.
  auto* tutorial = e.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
  GameObject* gameObject = e.CreateObject("GameManager");
  auto* game = gameObject->AddComponent<GameManager>();
  // The shared interface sound that customers and the minigames' controls play.
  game->SFXCanvasAudio = gameObject->AddComponent<AudioSource>();
  game->SFXCanvasAudio->clip = "Pop";
  auto* records = gameObject->AddComponent<StationRecords>();
  gameObject->AddComponent<TargetFrameRate>();
  auto* economy = e.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
  auto* tickets = e.CreateObject("TicketManager")->AddComponent<TicketManager>();
  auto* bank = e.CreateObject("Salvadanaio")->AddComponent<Salvadanaio>();
  auto* idle = e.CreateObject("IdleCounter")->AddComponent<IdleCounter>();

  // Cameras: the rendering camera follows the live rig; the drag moves the rig's parent.
  GameObject* camObject = e.CreateObject("Main Camera");
  camObject->tag = "MainCamera";
  camObject->transform()->SetPosition({st.cameraStart.x, st.cameraStart.y, -10});
  auto* cam = camObject->AddComponent<Camera>();
  cam->backgroundColor = Color::Rgb(142, 196, 110);
  cam->orthographicSize = st.cameraStartSize;
  GameObject* parent = e.CreateObject("CameraParent");
  parent->transform()->SetPosition(At(st.cameraStart));
  auto* rig = e.CreateObject("StationCamera", parent->transform())->AddComponent<VirtualCamera>();
  rig->orthographicSize = st.cameraStartSize;
  // The rig is both a child of this object and follows it, so moving the parent moves the view.
  rig->follow = parent->transform();
  game->MainVirtualCamera = rig;
  GameObject* boxObject = e.CreateObject("CameraBox");
  boxObject->transform()->SetPosition({st.cameraBox.center().x, st.cameraBox.center().y, 50});  // behind every tap target
  auto* box = boxObject->AddComponent<BoxCollider2D>();
  box->SetSize({st.cameraBox.width, st.cameraBox.height});
  box->SetIsTrigger(true);

  BuildGround(e, st);

  // Filled step by step by the calls below. A builder that copies a field sees only what is set by
  // then, so moving a call up can leave it with a null pointer.
  Ui ui;
  ui.sounds = BuildSounds(e, *game);
  Template* coin = CoinTemplate(e, ui.sounds.coin);
  Template* train = TrainTemplateFor(e, st);
  std::vector<Vector3> spawn;
  for (Vector2 p : st.platformPoints) spawn.push_back(At(p));
  // A station without platform points lets its customers out at the boarding place, so the list is
  // never empty.
  if (spawn.empty()) spawn.push_back(At(st.boarding));
  // The same index reads both lists. Every record starts with the ordinary train here, and the
  // first two are given their own trains after the loop.
  for (size_t i = 0; i < records->records.size(); ++i) {
    TrainCustomersData& r = records->records[i];
    r.TrainDuration = st.trains[i].duration;
    r.NumCustomers = st.trains[i].customers;
    r.MaxCustomersInScene = st.trains[i].maxOnStation;
    r.TrainTemplate = train;
    r.SpawnPosition = spawn;
  }
  // The tutorial's two trains each let out one character: the captain, then the first customer.
  records->records[0].TrainTemplate = TrainTemplateFor(e, st, "Tutorial Train", CaptainTemplate(e, st, ui), true);
  // Unlike the captain's train, this one leaves tutorialTrain at false.
  records->records[1].TrainTemplate = TrainTemplateFor(e, st, "Welcome Train", TutorialCustomerTemplate(e, st, coin));
  // These point into the records themselves, so the list must not be resized or reordered from
  // here on.
  game->TrainTutorial = &records->records[0];
  game->TrainLevel0 = &records->records[1];
  game->TrainLevel1 = &records->records[2];
  game->TrainLevel2 = &records->records[3];
  game->TrainLevel3 = &records->records[4];
  for (Vector2 p : st.wanderPoints) game->Patrols.push_back(At(p));

  auto* grid = e.CreateObject("PathGrid")->AddComponent<PathGrid>();
  grid->center = st.cameraBox.center();
  grid->cellSize = 0.5f;
  // The casts drop any part of a cell: a box 60.7 wide gives 121 cells of 0.5, not 121.4.
  grid->width = static_cast<int>(st.cameraBox.width / grid->cellSize);
  grid->height = static_cast<int>(st.cameraBox.height / grid->cellSize);

  auto* station = e.CreateObject("StationManager")->AddComponent<StationManager>();
  station->TrainStartPosition = At(st.trackStart);
  station->TrainTutStopPosition = At(st.trackStop);
  station->TrainStopPosition = At(st.trackReference);
  station->TrainEndPosition = At(st.trackEnd);
  station->CaptainTutPosition = At(st.tutorial.captainSpot);
  // The boarding place is always entry 0 here, with the platform points after it; in the trains'
  // own list it is used only when there are no such points.
  station->SpawnPosition.push_back(At(st.boarding));
  for (Vector2 p : st.platformPoints) station->SpawnPosition.push_back(At(p));
  station->Customers = CustomerTemplates(e, st, coin);

  // The station interface, shown when the camera's intro ends.
  Canvas* canvas = CreateCanvas(e, "MainCanvas", kHudOrder);
  ui.canvas = SafeArea(canvas);
  // Popups dim everything under them: the edges' interface and the world's labels and bubbles.
  ui.popups = SafeArea(CreateCanvas(e, "PopupCanvas", 50));
  // The counters come first because their icons are where the effects fly to; the resulting
  // magnets are needed again by BuildIdlePurse.
  const Magnets magnets = BuildRewardEffects(e, BuildCounters(ui.canvas, *economy, *tickets, *bank));
  GameObject* stationCanvas = Fill(ui.canvas, "TrainStationCanvas")->gameObject();
  stationCanvas->SetActive(false);
  GameObject* tutorialCanvas = Fill(ui.canvas, "StationTutorialCanvas")->gameObject();
  tutorialCanvas->SetActive(false);
  station->TrainStationCanvas = stationCanvas;
  station->StationTutorialCanvas = tutorialCanvas;
  GameObject* noTickets = BuildNoTickets(ui, *stationCanvas);
  auto* call = stationCanvas->AddComponent<CallTrain>();
  Button* callButton = MakeButton(stationCanvas->transform(),
                                  {.name = "CallTrain", .anchor = kBottom, .position = {0, 20}, .size = {340, 100},
                                   .label = Key("station.call_train"), .icon = Sprites::Get("ticket"), .style = ButtonStyle::Green})
                           .button;
  call->StationCanvas = stationCanvas;
  call->TicketButton = callButton;
  call->NoEnoughTicketsPopup = noTickets;
  callButton->onClick.Subscribe([call] { call->BuyTicket(); });
  // Both not-enough popups are made before the upgrade panel and the shops, which receive them
  // through `ui`; BuildTrainUpgrade copies the coin one at once.
  PopupParts noCoins = GrowingPopup(ui.popups, {.name = "NotEnoughCoins", .title = Key("coins.short.title"),
                                         .message = Key("coins.short.message")});
  ui.notEnoughCoins = noCoins.root;
  ui.notEnoughGems =
      GrowingPopup(ui.popups, {.name = "NotEnoughGems", .title = Key("gems.short.title"), .message = Key("gems.short.message")}).root;
  // Closing the not-enough popup frees the camera the purchase locked.
  noCoins.close->onClick.Subscribe([] {
    if (CameraSystem* camera = CameraSystem::Instance) camera->CameraCanMove = true;
  });
  BuildTrainUpgrade(ui, *stationCanvas, st);
  BuildMiniMap(ui, st);
  BuildIdlePurse(ui, *idle, magnets);
  BuildSettingsPanel(ui.canvas, ui.popups, *game);
  BuildConfirm(ui);
  // The shops follow the confirm panel, which their cards open, and return the parts of the first
  // shop that the tutorial is wired to.
  const FirstShop first = BuildShops(e, st, rig, ui, *station);
  BuildSummary(ui, *bank);
  // Runs after the builders that add to ui.tutorialLocks, so that the list it receives is
  // complete.
  BuildTutorial(e, st, ui, *tutorial, first, *tutorialCanvas, rig);
  // Popups above the menus.
  for (GameObject* popup : {ui.confirm.purchase->gameObject(), ui.notEnoughCoins, ui.notEnoughGems, noTickets,
                            bank->GuadagnoFinalUI.get()})
    popup->transform()->SetAsLastSibling();

  BuildAdvertisement(e);
  BuildServices(e);
  // These passes go over what exists at the moment of the call, so a button or world canvas
  // created after them would be left out.
  ClickOnEveryButton(e);
  RubberOnEveryButton(e);
  ZoomScaleEveryWorldCanvas(e);

  e.CreateObject("CameraShake")->AddComponent<CameraShake>()->virtualCamera = rig;
  auto* camera = e.CreateObject("CameraSystem")->AddComponent<CameraSystem>();
  camera->MainCamera = rig;
  camera->CameraParent = parent->transform();
  camera->box = box;
  camera->MainCanvas = canvas->gameObject();
  // Hidden only now that everything in it is built and wired. The popups have a canvas of their
  // own, which this doesn't touch.
  canvas->gameObject()->SetActive(false);
}

}  // namespace ws::scenes
