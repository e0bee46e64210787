/*
 * Turns station.json and the registered minigames' files into one Content value, checking fields
 * as they are read and against each other. ReadStation does the station, and goes through shops,
 * trains and customers before ReadTutorial, which checks the script against them. Load gives up at
 * the first file that fails and hands back its error text. Nothing it reads is visible to the
 * scenes until SetCurrent moves the result into the one static slot that Current reads.
 */
#include "scenes/content.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "minigames/kit/shipped_minigames.h"
#include "platform/base/game_files.h"
#include "tutorial/tutorial_manager.h"

namespace ws::content {
namespace {

using Node = ContentNode;

// The largest station the loader takes. Each keeps the start-up under a second (bench_startup
// measures the station at every maximum) and a bad file a short message.
constexpr float kMaxCameraBox = 300;  // the path grid covers the box at two cells a unit
constexpr size_t kMaxPlatformPoints = 16;
constexpr size_t kMaxWanderPoints = 64;
constexpr size_t kMaxShops = 8;
constexpr size_t kMaxShopScenes = 16;
constexpr size_t kMaxCustomers = 32;
constexpr size_t kMaxScenery = 500;
// Taken from the tutorial's own constant, so the check on gem rewards in ReadTutorial follows it
// when it changes.
constexpr int32_t kFirstShopGems = TutorialManager::kFirstShopGems;

Placed ReadPlaced(const Node& n) {
  Placed p;
  p.name = n["name"].Text();
  p.sprite = n["sprite"].Picture();
  p.position = n["position"].Point();
  // Has is asked before an optional field is read, so leaving it out is no error: the size is then
  // 1 and the label stays empty.
  p.size = n.Has("size") ? n["size"].Number(0.1f, 50) : 1;
  if (n.Has("label")) p.label = n["label"].Text(true);
  return p;
}

Shop ReadShop(const Node& n) {
  Shop s;
  s.name = n["name"].Text();
  s.label = n["label"].Text();
  s.sprite = n["sprite"].Picture();
  s.position = n["position"].Point();
  s.takeOrder = n["take_order"].Point();
  s.size = n.Has("size") ? n["size"].Number(0.5f, 20) : 3;
  s.earnings = n["earnings"].Whole(1);
  s.gemGift = n["gem_gift"].Whole(1);
  // Each name must be found among the registered minigames. RegisterGameScenes registers scenes
  // from the same list, so a shop cannot name a minigame scene that was never registered.
  for (const Node& scene : n["scenes"].Items(1, kMaxShopScenes)) {
    s.scenes.push_back(scene.Text());
    if (!ShippedMinigames().Find(s.scenes.back())) scene.Fail("the scene name of a registered minigame" + scene.Got());
  }
  s.hireable = n["hireable"].Flag();
  // Read only for a hireable shop; otherwise hireGems keeps its 0 and the field is not looked at.
  if (s.hireable) s.hireGems = n["hire_gems"].Whole(1);
  const Node cards = n["decorations"];
  // Starting from 0 lets the first card pass with any positive price and revenue. Both must then
  // rise strictly: prices 100, 250, 250 fail at the third card, even if its revenue is higher.
  int32_t lastPrice = 0, lastRevenue = 0;
  for (const Node& c : cards.Items(5, 5)) {
    DecorationCard d;
    d.name = c["name"].Text();
    d.label = c["label"].Text();
    d.sprite = c["sprite"].Picture();
    d.position = c["position"].Point();
    d.size = c.Has("size") ? c["size"].Number(0.2f, 20) : 1.5f;
    d.price = c["price"].Whole(1);
    if (d.price <= lastPrice) c["price"].Fail(fmt::format("a price above the previous card's {}{}", lastPrice, c["price"].Got()));
    d.revenue = c["revenue"].Whole(1);
    if (d.revenue <= lastRevenue)
      c["revenue"].Fail(fmt::format("a revenue above the previous card's {}{}", lastRevenue, c["revenue"].Got()));
    lastPrice = d.price;
    lastRevenue = d.revenue;
    if (c.Has("unlocks")) {
      d.unlocks = c["unlocks"].Text();
      const bool known = ShippedMinigames().Find(d.unlocks) != nullptr;
      // A scene counts as already open if the shop starts with it or an earlier card unlocks it.
      // The card itself is appended only at the end of the loop, so it never matches its own
      // unlocks here. A second card naming the same scene does match the first and fails.
      const bool open = std::find(s.scenes.begin(), s.scenes.end(), d.unlocks) != s.scenes.end() ||
                        std::any_of(s.decorations.begin(), s.decorations.end(), [&](const DecorationCard& e) { return e.unlocks == d.unlocks; });
      if (!known || open) c["unlocks"].Fail("the scene name of a registered minigame the shop does not have yet" + c["unlocks"].Got());
    }
    s.decorations.push_back(std::move(d));
  }
  return s;
}

// The script must be finishable from an empty purse: nothing regenerates before the tutorial
// is done, so the rewards pay for the hire, the first decoration and the second train.
Tutorial ReadTutorial(const Node& n, const Station& st) {
  Tutorial t;
  t.opening = ReadPlaced(n["opening"]);
  // ReadStation has already read at least two shops with five decorations each, so front() is
  // valid here and for the decoration price below.
  const Shop& first = st.shops.front();
  t.minigame = n["minigame"].Text();
  if (std::find(first.scenes.begin(), first.scenes.end(), t.minigame) == first.scenes.end())
    n["minigame"].Fail(fmt::format("one of the scenes of the first shop, \"{}\"{}", first.name, n["minigame"].Got()));
  const Node captain = n["captain"];
  t.captain = captain["sprite"].Picture();
  t.captainSpot = captain["spot"].Point();
  t.captainSpeed = captain["speed"].Number(0.5f, 30);
  const Node customer = n["customer"];
  const std::string name = customer.Text();
  auto kind = std::find_if(st.customers.begin(), st.customers.end(), [&](const CustomerKind& k) { return k.name == name; });
  // A customer marked pat does not visit shops, and the tutorial's customer has to open a shop's
  // minigame, so such a kind is refused like an unknown name.
  if (kind == st.customers.end() || kind->pat) customer.Fail("the name of a customer who visits shops" + customer.Got());
  // Stored as an index into the station's customers, so that list must not be reordered or
  // shortened after this point.
  t.customer = static_cast<size_t>(kind - st.customers.begin());

  const Node rewards = n["rewards"];
  // Totals for each kind of reward, since one kind may be split over several drops: 300 and 200
  // coins together pay for a first decoration costing 500, but not for one costing 501.
  int64_t coins = 0, gems = 0, tickets = 0;
  for (const Node& r : rewards.Items(1, 6)) {
    TutorialReward reward;
    const std::string kindName = r["kind"].Text();
    if (kindName == "coins") reward.type = ShopItemType::GoldTutorial;
    else if (kindName == "gems") reward.type = ShopItemType::Gems;
    else if (kindName == "tickets") reward.type = ShopItemType::Ticket;
    else r["kind"].Fail("\"coins\", \"gems\" or \"tickets\"" + r["kind"].Got());
    reward.amount = r["amount"].Whole(1, 100000);
    reward.sprite = r["sprite"].Picture();
    (reward.type == ShopItemType::GoldTutorial ? coins : reward.type == ShopItemType::Gems ? gems : tickets) += reward.amount;
    t.rewards.push_back(reward);
  }
  if (coins < first.decorations.front().price)
    rewards.Fail(fmt::format("coins of at least the first decoration's price, {}", first.decorations.front().price));
  if (gems < kFirstShopGems) rewards.Fail(fmt::format("gems of at least the first hire's {}", kFirstShopGems));
  if (tickets < 1) rewards.Fail("at least one ticket, for the tutorial's second train");

  // Exactly four talks, matching the fixed array of four in Tutorial, so the index in the loop
  // below stays in range.
  const std::vector<Node> talks = n["dialogues"].Items(4, 4);
  for (size_t i = 0; i < talks.size(); ++i)
    for (const Node& line : talks[i].Items(1, 8)) t.dialogues[i].push_back(line.Text());
  return t;
}

Station ReadStation(const Node& root) {
  DefineContentSprites(root);
  Station st;
  const Node track = root["track"];
  st.trackStart = track["start"].Point();
  st.trackStop = track["stop"].Point();
  st.trackReference = track["reference"].Point();
  st.trackEnd = track["end"].Point();
  // Both comparisons are strict: with a start at -10 and a stop at 0, an end at 0 is refused.
  if (!(st.trackStart.x < st.trackStop.x && st.trackStop.x < st.trackEnd.x))
    track["stop"].Fail("a stop between the start and the end of the track, left to right");
  st.trainSprite = track["train_sprite"].Picture();
  st.trainSpeed = track["train_speed"].Number(0.05f, 10);
  st.spawnInterval = track["spawn_interval"].Number(0.1f, 10);

  const Node platform = root["platform"];
  st.boarding = platform["boarding"].Point();
  for (const Node& p : platform["points"].Items(0, kMaxPlatformPoints)) st.platformPoints.push_back(p.Point());
  for (const Node& p : root["plaza"]["wander_points"].Items(2, kMaxWanderPoints)) st.wanderPoints.push_back(p.Point());

  const Node cam = root["camera"];
  const Vector2 center = cam["box_center"].Point();
  const Node sizeNode = cam["box_size"];
  const Vector2 size = sizeNode.Point(kMaxCameraBox);
  // The upper limit is handed to Point above; the lower limit of 1 is tested here for each side.
  if (size.x < 1 || size.y < 1)
    sizeNode.Fail(fmt::format("a width and height from 1 to {}{}", kMaxCameraBox, sizeNode.Got()));
  // The file gives the centre while Rect takes a corner and a size: centre (10, 5) with size (40,
  // 20) becomes corner (-10, -5), still 40 by 20.
  st.cameraBox = {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
  st.cameraStart = cam["start"].Point();
  st.cameraStartSize = cam["start_size"].Number(1, 100);

  const Node visit = root["customer_timing"];
  st.strollTime = visit["stroll"].Number(0.1f, 120);
  st.thinkingTime = visit["thinking"].Number(0, 30);
  st.wishTime = visit["wish"].Number(1, 120);
  st.pettingTime = visit["petting"].Number(1, 120);

  const Node shops = root["shops"];
  std::set<std::string> names;
  bool anyHireable = false;
  for (const Node& s : shops.Items(2, kMaxShops)) {
    Shop shop = ReadShop(s);
    // insert reports false for a name already in the set, so the second shop of a pair is the one
    // named in the error.
    if (!names.insert(shop.name).second) s["name"].Fail("a shop name used once" + s["name"].Got());
    anyHireable = anyHireable || shop.hireable;
    st.shops.push_back(std::move(shop));
  }
  // Fetched again so that the checks below can point at the field of one particular shop. Both
  // lists are in file order, so shopNodes[i] belongs to st.shops[i].
  const std::vector<Node> shopNodes = shops.Items(2, kMaxShops);
  // The position decides which shop is open from the start: index 0 must not be hireable, and
  // every later one must be. Moving shops around in the file therefore means changing this flag
  // too.
  if (st.shops.front().hireable) shopNodes[0]["hireable"].Fail("false: the first shop is the one the tutorial opens");
  for (size_t i = 1; i < st.shops.size(); ++i)
    if (!st.shops[i].hireable) shopNodes[i]["hireable"].Fail("true: only the first shop opens without a hire, in the tutorial");
  if (!anyHireable) shops.Fail("at least one shop with \"hireable\": true");

  const Node trains = root["trains"];
  // Points into st.trains, whose elements may move when it grows. It is therefore taken anew after
  // each push_back and read only before the next one.
  const TrainRecord* last = nullptr;
  for (const Node& t : trains.Items(5, 5)) {
    TrainRecord r;
    r.name = t["name"].Text();
    r.label = t["label"].Text();
    r.duration = t["duration"].Number(1, 3600);
    r.customers = t["customers"].Whole(1, 100);
    r.maxOnStation = t["max_on_station"].Whole(1, 100);
    r.price = t["price"].Whole();
    // Duration and customers must rise with each train, while max_on_station may stay level: 3, 3,
    // 5 is accepted and 3, 2 is not. The first train has no predecessor and skips all three tests.
    if (last && r.duration <= last->duration) t["duration"].Fail(fmt::format("more than the previous train's {}", last->duration));
    if (last && r.customers <= last->customers) t["customers"].Fail(fmt::format("more than the previous train's {}", last->customers));
    if (last && r.maxOnStation < last->maxOnStation)
      t["max_on_station"].Fail(fmt::format("at least the previous train's {}", last->maxOnStation));
    st.trains.push_back(std::move(r));
    last = &st.trains.back();
  }

  std::set<int32_t> ids;
  // Sprites are compared by address, so two customers fail when Picture gives both the same sprite
  // object.
  std::set<const Sprite*> looks;
  bool anyPat = false;
  const Node customers = root["customers"];
  for (const Node& c : customers.Items(6, kMaxCustomers)) {
    CustomerKind k;
    k.id = c["id"].Whole(1);
    if (!ids.insert(k.id).second) c["id"].Fail("an ID no other customer has" + c["id"].Got());
    k.name = c["name"].Text();
    k.label = c["label"].Text();
    k.sprite = c["sprite"].Picture();
    if (!looks.insert(k.sprite).second) c["sprite"].Fail("a picture no other customer has" + c["sprite"].Got());
    // Leaving "pat" out means false; the Has test keeps the missing field from being read.
    k.pat = c.Has("pat") && c["pat"].Flag();
    anyPat = anyPat || k.pat;
    st.customers.push_back(std::move(k));
  }
  if (!anyPat) customers.Fail("at least one customer with \"pat\": true");
  // The one taken off here is added back in the test, so the limit is the full count of customer
  // kinds: with 8 kinds a train may have up to 8 on the station.
  const int shopVisitors = static_cast<int>(st.customers.size()) - 1;
  for (size_t i = 0; i < st.trains.size(); ++i)
    if (st.trains[i].maxOnStation > shopVisitors + 1)
      trains.Items(5, 5)[i]["max_on_station"].Fail(
          fmt::format("at most the number of customer kinds, {}", st.customers.size()));

  for (const Node& p : root["scenery"].Items(0, kMaxScenery)) st.scenery.push_back(ReadPlaced(p));

  const Node pacing = root["pacing"];
  Pacing& pc = st.pacing;
  pc.firstHireAfterMinutes = pacing["first_hire_after_minutes"].Number(0, 600);
  pc.firstHireByMinutes = pacing["first_hire_by_minutes"].Number(0, 600);
  // Equal values are allowed, which narrows the window to a single moment.
  if (pc.firstHireByMinutes < pc.firstHireAfterMinutes)
    pacing["first_hire_by_minutes"].Fail(fmt::format("at least first_hire_after_minutes, {}{}", pc.firstHireAfterMinutes,
                                                     pacing["first_hire_by_minutes"].Got()));
  pc.lastDecorationAfterHours = pacing["last_decoration_after_hours"].Number(0, 1000);
  pc.mostTrainsWithNothingAffordable = pacing["most_trains_with_nothing_affordable"].Whole(1, 1000);
  pc.everyMinigamePlayedByHours = pacing["every_minigame_played_by_hours"].Number(0, 1000);
  // Must come after the shops and customers are in st, because ReadTutorial looks up the first
  // shop and the customer's name there.
  st.tutorial = ReadTutorial(root["tutorial"], st);
  return st;
}

// Created empty on first use and shared by SetCurrent, Current and HasCurrent, so the whole
// program has one current content.
std::optional<Content>& Slot() {
  static std::optional<Content> current;
  return current;
}

}  // namespace

std::optional<Station> ParseStation(const std::string& text, const std::string& fileName, std::string& error) {
  return ParseContent<Station>(text, fileName, error, ReadStation);
}

// Builds into a local value, so a failure halfway leaves the current content as it was. The caller
// has to pass a successful result to SetCurrent.
std::optional<Content> Load(const std::filesystem::path& folder, std::string& error) {
  Content c;
  std::string text;
  const std::filesystem::path station = folder / "station.json";
  if (!ReadContentFile(station, text, error)) return std::nullopt;
  auto st = ParseStation(text, station.string(), error);
  if (!st) return std::nullopt;
  c.station = std::move(*st);
  for (const MinigameRegistration& minigame : ShippedMinigames().all()) {
    const std::filesystem::path file = folder / "minigames" / minigame.contentFile;
    if (!ReadContentFile(file, text, error)) return std::nullopt;
    // The void type lets results of different types sit in one list; the shared pointer still
    // carries the deleter it was created with.
    std::shared_ptr<const void> read;
    if (!ParseContentText(text, file.string(), error, [&](const ContentNode& root) { read = minigame.parse(root); }))
      return std::nullopt;
    // Keeps the address of the registration, not a copy, so the registrations must outlive the
    // Content.
    c.minigames.push_back({&minigame, std::move(read)});
  }
  return c;
}

void SetCurrent(Content content) {
  // Has to run before the move below, which empties content. The pointers are shared, so the
  // minigames and the slot can refer to the same parsed data.
  for (const auto& [minigame, read] : content.minigames) minigame->Keep(read);
  Slot() = std::move(content);
}

// Dereferencing an empty optional is undefined behaviour, so SetCurrent must have run; HasCurrent
// tells whether it has.
const Content& Current() { return *Slot(); }
bool HasCurrent() { return Slot().has_value(); }

std::filesystem::path DataFolder() { return GameFilesFolder(); }

}  // namespace ws::content
