#include "scenes/content.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <set>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/base/json_read.h"
#include "platform/media/sprite.h"
#include "platform/save/atomic_file.h"

namespace ws::content {
namespace {

using nlohmann::json;

// The largest content the loader takes. Each keeps the start-up under a second (bench_startup
// measures the station at every maximum) and a bad file a short message.
constexpr size_t kMaxFileBytes = 1 << 20;
constexpr size_t kMaxTextBytes = 64;
constexpr float kMaxCoordinate = 1000;    // world units
constexpr float kMaxCameraBox = 300;      // the path grid covers the box at two cells a unit
constexpr size_t kMaxSprites = 200;
constexpr size_t kMaxPlatformPoints = 16;
constexpr size_t kMaxWanderPoints = 64;
constexpr size_t kMaxShops = 8;
constexpr size_t kMaxShopScenes = 16;
constexpr size_t kMaxCustomers = 32;
constexpr size_t kMaxScenery = 500;
constexpr size_t kMaxShelf = 16;          // toppings, bases, extras, steps of a recipe

// Thrown inside the parsers only; the public calls turn it into the one line to print.
struct Bad {
  std::string field;
  std::string expected;
};

// A JSON value with the path that led to it, so every complaint names its field.
class Node {
 public:
  Node(const json& v, std::string path) : v_(v), path_(std::move(path)) {}

  const json& value() const { return v_; }
  const std::string& path() const { return path_; }
  [[noreturn]] void Fail(const std::string& expected) const { throw Bad{path_.empty() ? "(top level)" : path_, expected}; }

  bool Has(const char* key) const { return v_.is_object() && v_.contains(key); }
  Node operator[](const char* key) const {
    if (!v_.is_object()) Fail("an object");
    const std::string p = path_.empty() ? key : path_ + "." + key;
    if (!v_.contains(key)) throw Bad{p, "a value (the field is missing)"};
    return Node(v_.at(key), p);
  }
  std::vector<Node> Items(size_t atLeast, size_t atMost) const {
    if (!v_.is_array()) Fail("a list" + Got());
    if (v_.size() < atLeast || v_.size() > atMost) {
      if (atLeast == atMost) Fail(fmt::format("a list of exactly {} entries (got {})", atLeast, v_.size()));
      if (v_.size() > atMost) Fail(fmt::format("a list of at most {} entries (got {})", atMost, v_.size()));
      Fail(fmt::format("a list of at least {} entries (got {})", atLeast, v_.size()));
    }
    std::vector<Node> out;
    for (size_t i = 0; i < v_.size(); ++i) out.emplace_back(v_[i], fmt::format("{}[{}]", path_, i));
    return out;
  }
  float Number(float min = -1e9f, float max = 1e9f) const {
    auto f = json_read::Float(v_);
    if (!f || *f < min || *f > max) Fail(fmt::format("a number from {} to {}{}", min, max, Got()));
    return *f;
  }
  int32_t Whole(int32_t min = 0, int32_t max = 1000000000) const {
    auto i = json_read::Int32(v_);
    if (!i || *i < min || *i > max) Fail(fmt::format("a whole number from {} to {}{}", min, max, Got()));
    return *i;
  }
  bool Flag() const {
    auto b = json_read::Bool(v_);
    if (!b) Fail("true or false" + Got());
    return *b;
  }
  std::string Text(bool allowEmpty = false) const {
    if (!v_.is_string() || (!allowEmpty && v_.get_ref<const std::string&>().empty())) Fail("a non-empty text" + Got());
    const std::string& t = v_.get_ref<const std::string&>();
    if (t.size() > kMaxTextBytes) Fail(fmt::format("a text of at most {} bytes (got {})", kMaxTextBytes, t.size()));
    return t;
  }
  Vector2 Point(float limit = kMaxCoordinate) const {
    float xy[2];
    if (!json_read::Floats(v_, xy, 2) || std::fabs(xy[0]) > limit || std::fabs(xy[1]) > limit)
      Fail(fmt::format("a point [x, y] of two numbers from {} to {}{}", -limit, limit, Got()));
    return {xy[0], xy[1]};
  }
  const Sprite* Picture() const {
    const std::string name = Text();
    const Sprite* s = Sprites::Find(name);
    if (!s) Fail(fmt::format("the name of a picture of the catalogue or of \"sprites\" (got \"{}\")", name));
    return s;
  }
  std::string Got() const { return " (got " + json_read::Preview(v_, 40) + ")"; }

 private:
  const json& v_;
  std::string path_;
};

// Pictures the content adds to the catalogue: "sprites": {"name": "emoji text"}.
void DefineSprites(const Node& root) {
  if (!root.Has("sprites")) return;
  Node sprites = root["sprites"];
  if (!sprites.value().is_object()) sprites.Fail("an object of picture names to emoji" + sprites.Got());
  if (sprites.value().size() > kMaxSprites)
    sprites.Fail(fmt::format("at most {} pictures (got {})", kMaxSprites, sprites.value().size()));
  for (auto& [name, value] : sprites.value().items()) {
    Node entry(value, sprites.path() + "." + json_read::Preview(json(name), 40));
    if (name.empty() || name.size() > kMaxTextBytes)
      entry.Fail(fmt::format("a picture name of 1 to {} bytes", kMaxTextBytes));
    Sprite s;
    s.name = name;
    s.kind = Sprite::Kind::Emoji;
    s.text = entry.Text();
    Sprites::Define(s);
  }
}

Placed ReadPlaced(const Node& n) {
  Placed p;
  p.name = n["name"].Text();
  p.sprite = n["sprite"].Picture();
  p.position = n["position"].Point();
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
  for (const Node& scene : n["scenes"].Items(1, kMaxShopScenes)) s.scenes.push_back(scene.Text());
  s.hireable = n["hireable"].Flag();
  if (s.hireable) s.hireGems = n["hire_gems"].Whole(1);
  const Node cards = n["decorations"];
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
    s.decorations.push_back(std::move(d));
  }
  return s;
}

Station ReadStation(const Node& root) {
  DefineSprites(root);
  Station st;
  const Node track = root["track"];
  st.trackStart = track["start"].Point();
  st.trackStop = track["stop"].Point();
  st.trackReference = track["reference"].Point();
  st.trackEnd = track["end"].Point();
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
  if (size.x < 1 || size.y < 1)
    sizeNode.Fail(fmt::format("a width and height from 1 to {}{}", kMaxCameraBox, sizeNode.Got()));
  st.cameraBox = {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
  st.cameraStart = cam["start"].Point();
  st.cameraStartSize = cam["start_size"].Number(1, 100);

  const Node purse = root["new_game"];
  st.startCoins = purse["coins"].Whole(0);
  st.startGems = purse["gems"].Whole(0);
  st.startTickets = purse["tickets"].Whole(1);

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
    if (!names.insert(shop.name).second) s["name"].Fail("a shop name used once" + s["name"].Got());
    anyHireable = anyHireable || shop.hireable;
    st.shops.push_back(std::move(shop));
  }
  if (st.shops.front().hireable) shops.Items(2, kMaxShops)[0]["hireable"].Fail("false: the first shop is open from the start");
  if (!anyHireable) shops.Fail("at least one shop with \"hireable\": true");

  const Node trains = root["trains"];
  const TrainRecord* last = nullptr;
  for (const Node& t : trains.Items(5, 5)) {
    TrainRecord r;
    r.name = t["name"].Text();
    r.label = t["label"].Text();
    r.duration = t["duration"].Number(1, 3600);
    r.customers = t["customers"].Whole(1, 100);
    r.maxOnStation = t["max_on_station"].Whole(1, 100);
    if (last && r.duration <= last->duration) t["duration"].Fail(fmt::format("more than the previous train's {}", last->duration));
    if (last && r.customers <= last->customers) t["customers"].Fail(fmt::format("more than the previous train's {}", last->customers));
    if (last && r.maxOnStation < last->maxOnStation)
      t["max_on_station"].Fail(fmt::format("at least the previous train's {}", last->maxOnStation));
    st.trains.push_back(std::move(r));
    last = &st.trains.back();
  }

  std::set<int32_t> ids;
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
    k.pat = c.Has("pat") && c["pat"].Flag();
    anyPat = anyPat || k.pat;
    st.customers.push_back(std::move(k));
  }
  if (!anyPat) customers.Fail("at least one customer with \"pat\": true");
  const int shopVisitors = static_cast<int>(st.customers.size()) - 1;
  for (size_t i = 0; i < st.trains.size(); ++i)
    if (st.trains[i].maxOnStation > shopVisitors + 1)
      trains.Items(5, 5)[i]["max_on_station"].Fail(
          fmt::format("at most the number of customer kinds, {}", st.customers.size()));

  for (const Node& p : root["scenery"].Items(0, kMaxScenery)) st.scenery.push_back(ReadPlaced(p));
  return st;
}

Ingredient ReadIngredient(const Node& n, bool labelled = true) {
  return {n["name"].Text(), labelled ? n["label"].Text() : std::string(), n["sprite"].Picture()};
}

Pizza ReadPizza(const Node& root) {
  DefineSprites(root);
  Pizza p;
  p.seconds = root["seconds"].Whole(5, 600);
  p.sauce = ReadIngredient(root["sauce"]);
  std::set<std::string> shelf{p.sauce.name};
  for (const Node& t : root["toppings"].Items(2, kMaxShelf)) {
    p.toppings.push_back(ReadIngredient(t));
    if (!shelf.insert(p.toppings.back().name).second) t["name"].Fail("a name used once on the shelf" + t["name"].Got());
  }
  for (const Node& b : root["bases"].Items(1, kMaxShelf)) {
    Pizza::Base base;
    base.name = b["name"].Text();
    base.label = b["label"].Text();
    base.sprite = b["sprite"].Picture();
    const auto steps = b["recipe"].Items(2, kMaxShelf);
    for (const Node& step : steps) {
      base.recipe.push_back(step.Text());
      if (!shelf.count(base.recipe.back())) step.Fail("the name of the sauce or of a topping" + step.Got());
    }
    if (base.recipe.front() != p.sauce.name) steps[0].Fail("the sauce, \"" + p.sauce.name + "\", first");
    p.bases.push_back(std::move(base));
  }
  for (const Node& e : root["extras"].Items(1, kMaxShelf)) {
    p.extras.push_back(ReadIngredient(e, false));
    if (!shelf.count(p.extras.back().name)) e["name"].Fail("the name of a topping on the shelf" + e["name"].Got());
    // A placed piece stays on the pizza, so the order may ask for each topping once.
    for (const Pizza::Base& base : p.bases)
      for (const std::string& step : base.recipe)
        if (step == p.extras.back().name) e["name"].Fail("a topping that no base's recipe has already ("" + base.name + "" has it)");
  }
  return p;
}

template <class T, class Read>
std::optional<T> Parse(const std::string& text, const std::string& fileName, std::string& error, Read read) {
  std::string why;
  if (text.size() > kMaxFileBytes) {
    error = fmt::format("{}: (whole file): expected at most {} bytes (got {})", fileName, kMaxFileBytes, text.size());
    return std::nullopt;
  }
  auto root = json_read::Parse(text, &why);
  if (!root) {
    error = fmt::format("{}: (whole file): expected valid JSON ({})", fileName, why);
    return std::nullopt;
  }
  try {
    return read(Node(*root, ""));
  } catch (const Bad& b) {
    error = fmt::format("{}: {}: expected {}", fileName, b.field, b.expected);
  } catch (const std::exception& e) {
    // A fault of ours more than of the file; still one line, never an abort.
    error = fmt::format("{}: (whole file): could not be read ({})", fileName, json_read::Preview(json(e.what()), 160));
  }
  return std::nullopt;
}

bool ReadFile(const std::filesystem::path& path, std::string& text, std::string& why) {
  auto read = AtomicFile::Read(path, &why);
  if (!read) return false;
  text = std::move(*read);
  return true;
}

std::optional<Content>& Slot() {
  static std::optional<Content> current;
  return current;
}

}  // namespace

std::optional<Station> ParseStation(const std::string& text, const std::string& fileName, std::string& error) {
  return Parse<Station>(text, fileName, error, ReadStation);
}

std::optional<Pizza> ParsePizza(const std::string& text, const std::string& fileName, std::string& error) {
  return Parse<Pizza>(text, fileName, error, ReadPizza);
}

std::optional<Content> Load(const std::filesystem::path& folder, std::string& error) {
  Content c;
  std::string text;
  std::string why;
  const std::filesystem::path station = folder / "station.json";
  if (!ReadFile(station, text, why)) {
    error = fmt::format("{}: (whole file): expected a readable file ({})", station.string(), why.empty() ? "missing" : why);
    return std::nullopt;
  }
  auto st = ParseStation(text, station.string(), error);
  if (!st) return std::nullopt;
  c.station = std::move(*st);
  const std::filesystem::path pizza = folder / "pizza.json";
  if (!ReadFile(pizza, text, why)) {
    error = fmt::format("{}: (whole file): expected a readable file ({})", pizza.string(), why.empty() ? "missing" : why);
    return std::nullopt;
  }
  auto pz = ParsePizza(text, pizza.string(), error);
  if (!pz) return std::nullopt;
  c.pizza = std::move(*pz);
  return c;
}

const Content& Current() { return *Slot(); }
void SetCurrent(Content content) { Slot() = std::move(content); }
bool HasCurrent() { return Slot().has_value(); }

std::filesystem::path DataFolder() {
  if (const char* dir = std::getenv("WS_DATA"); dir && *dir) return dir;
  return WS_DATA_DIR;
}

}  // namespace ws::content
