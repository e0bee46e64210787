/*
 * Keeps one process-wide catalogue of sprites, filled on first use from a table of emoji, a list
 * of coloured shapes and three text glyphs. Named lookups go through one index; pictures made at
 * run time go through a second index keyed by their content, so equal requests share one address.
 * Both indexes point into the same store, which only grows, and that is what keeps the returned
 * pointers valid. A named lookup that misses ends in a generated magenta placeholder, which stays
 * out of the named index.
 */
#include "platform/media/sprite.h"

#include <deque>
#include <map>
#include <set>

#include "platform/base/log.h"

namespace ws {
namespace {

// Both pointers refer to string literals, so the table can be constexpr; the catalogue copies the
// strings into each Sprite when it is built.
struct EmojiEntry {
  const char* name;
  const char* text;
};

// The game's pictures. Names are what content and scene data use.
constexpr EmojiEntry kEmoji[] = {
    // Money and counters
    {"coin", "🪙"}, {"gem", "💎"}, {"ticket", "🎫"}, {"piggy_bank", "🐷"}, {"purse", "👛"},
    {"money_bag", "💰"}, {"clock", "⏰"}, {"hourglass", "⏳"}, {"trophy", "🏆"}, {"gift", "🎁"},
    // Station
    {"train", "🚆"}, {"carriage", "🚃"}, {"locomotive", "🚂"}, {"station", "🚉"}, {"captain", "👨‍✈️"},
    {"shop_keeper", "🧑‍🍳"}, {"tree", "🌳"}, {"plant", "🪴"}, {"flower", "🌷"}, {"bench", "🪑"},
    {"lamp", "💡"}, {"balloon", "🎈"}, {"umbrella", "⛱️"}, {"fountain", "⛲"}, {"sign", "🪧"},
    // Customers
    {"customer_man", "👨"}, {"customer_woman", "👩"}, {"customer_boy", "👦"}, {"customer_girl", "👧"},
    {"customer_grandpa", "👴"}, {"customer_grandma", "👵"}, {"customer_student", "🧑‍🎓"},
    {"customer_artist", "🧑‍🎨"}, {"customer_dog", "🐶"}, {"customer_cat", "🐱"},
    // Moods and wishes
    {"angry", "😠"}, {"happy", "😊"}, {"love", "😍"}, {"heart", "❤️"}, {"star", "⭐"},
    {"sparkles", "✨"}, {"thought", "💭"}, {"hand", "👆"}, {"hand_open", "✋"}, {"paw", "🐾"},
    {"hand_right", "👉"}, {"smoke", "💨"},
    {"sweat", "💦"},
    // Shops
    {"pizzeria", "🍕"}, {"gelateria", "🍨"}, {"fish_shop", "🎣"}, {"fruit_shop", "🍎"},
    {"toy_shop", "🧸"}, {"grocery", "🛒"},
    // Pizza
    {"pizza", "🍕"}, {"tomato", "🍅"}, {"sauce", "🥫"}, {"cheese", "🧀"}, {"mushroom", "🍄"},
    {"olive", "🫒"}, {"basil", "🌿"}, {"pepper", "🫑"}, {"onion", "🧅"}, {"bacon", "🥓"},
    {"pineapple", "🍍"}, {"pizza_box", "📦"},
    // Ice cream
    {"ice_cream", "🍦"}, {"sundae", "🍨"}, {"cone", "🍦"}, {"cup", "🥤"}, {"strawberry", "🍓"},
    {"chocolate", "🍫"}, {"lemon", "🍋"}, {"banana", "🍌"}, {"kiwi", "🥝"}, {"blueberry", "🫐"},
    {"bomb", "💣"},
    // Fishing
    {"fish", "🐟"}, {"tropical_fish", "🐠"}, {"blowfish", "🐡"}, {"hook", "🪝"}, {"fishing_rod", "🎣"},
    {"boot", "👢"},
    // Fruit
    {"apple", "🍎"}, {"pear", "🍐"}, {"orange", "🍊"}, {"grapes", "🍇"}, {"watermelon", "🍉"},
    {"cherries", "🍒"}, {"peach", "🍑"}, {"basket", "🧺"},
    // Claw machine and shopping
    {"teddy", "🧸"}, {"duck", "🦆"}, {"unicorn", "🦄"}, {"robot", "🤖"}, {"ball", "⚽"},
    {"claw", "🦾"}, {"bread", "🍞"}, {"milk", "🥛"}, {"egg", "🥚"}, {"carrot", "🥕"},
    {"shopping_list", "📝"}, {"cart", "🛒"},
    // Interface icons
    {"settings", "⚙️"}, {"close", "✖️"}, {"check", "✔️"}, {"lock", "🔒"}, {"music", "🎵"},
    {"sound_on", "🔊"}, {"sound_off", "🔇"}, {"arrow_left", "⬅️"}, {"arrow_right", "➡️"},
    {"arrow_up", "⬆️"}, {"arrow_down", "⬇️"}, {"play", "▶️"}, {"ad", "📺"}, {"plus", "➕"},
    {"info", "ℹ️"},
};

// The two indexes do not consult each other. Find("coin") and Emoji("🪙") therefore return
// different pointers although the picture is the same.
struct Catalogue {
  std::deque<Sprite> store;  // stable addresses
  // std::less<> lets find take a string_view without building a std::string first.
  std::map<std::string, Sprite*, std::less<>> byName;
  std::map<std::string, Sprite*, std::less<>> generated;  // content key → sprite
  // Unknown names that Get has already logged.
  std::set<std::string, std::less<>> warned;

  // Overwrites in place when the name is taken, so pointers handed out earlier stay valid. A name
  // that appeared twice in the built-in lists would keep its first address and its last content,
  // without any message.
  Sprite* Put(const Sprite& s) {
    if (auto it = byName.find(s.name); it != byName.end()) {
      *it->second = s;
      return it->second;
    }
    // A deque does not move its elements when it grows at the end. The raw pointers in both maps
    // depend on that; a vector would leave them dangling when it reallocates.
    Sprite* p = &store.emplace_back(s);
    byName.emplace(s.name, p);
    return p;
  }

  Catalogue() {
    for (const EmojiEntry& e : kEmoji) {
      Sprite s;
      s.name = e.name;
      s.kind = Sprite::Kind::Emoji;
      s.text = e.text;
      Put(s);
    }
    // Radius and thickness are fractions of the shorter side, not pixels: a 240×80 button with 0.3
    // gets corners of 24, and a 400×36 bar with 0.5 gets 18, which makes its ends fully round.
    auto shape = [this](const char* name, Sprite::Shape sh, Color c, Vector2 size, float radius = 0, float thick = 0) {
      Sprite s;
      s.name = name;
      s.kind = Sprite::Kind::Shape;
      s.shape = sh;
      s.color = c;
      s.nativeSize = size;
      s.cornerRadius = radius;
      s.thickness = thick;
      Put(s);
    };
    using S = Sprite::Shape;
    // Sprites::White() looks up this very name; renaming the entry would make White() return the
    // magenta placeholder.
    shape("white", S::Rect, Color::white(), {4, 4});
    shape("button", S::RoundedRect, Color::Rgb(66, 135, 245), {240, 80}, 0.3f);
    shape("button_green", S::RoundedRect, Color::Rgb(76, 175, 80), {240, 80}, 0.3f);
    shape("button_red", S::RoundedRect, Color::Rgb(229, 83, 75), {240, 80}, 0.3f);
    shape("button_gold", S::RoundedRect, Color::Rgb(222, 150, 20), {240, 80}, 0.3f);
    shape("button_purple", S::RoundedRect, Color::Rgb(142, 84, 214), {240, 80}, 0.3f);
    shape("button_grey", S::RoundedRect, Color::Rgb(122, 130, 142), {240, 80}, 0.3f);
    shape("button_off", S::RoundedRect, Color::Rgb(96, 100, 108), {240, 80}, 0.3f);
    shape("bubble", S::RoundedRect, Color::Rgb(255, 255, 255), {170, 135}, 0.25f);
    shape("bar_track", S::RoundedRect, Color::Rgb(60, 60, 66), {140, 26}, 0.5f);
    shape("top_bar", S::Rect, Color::Rgb(40, 44, 52), {100, 100});
    shape("badge", S::Circle, Color::Rgb(229, 83, 75), {100, 100});
    shape("cover_done", S::RoundedRect, Color::Rgb(46, 125, 50), {240, 80}, 0.3f);
    shape("cover_locked", S::RoundedRect, Color::Rgb(70, 74, 84), {240, 80}, 0.3f);
    shape("panel", S::RoundedRect, Color::Rgb(250, 246, 236), {640, 420}, 0.08f);
    shape("panel_dark", S::RoundedRect, Color::Rgb(40, 44, 52, 230), {640, 420}, 0.08f);
    // The fourth value is the alpha out of 255, so 140 lets a little under half of what lies
    // behind show through.
    shape("overlay", S::Rect, Color::Rgb(0, 0, 0, 140), {1280, 720});
    shape("bar_back", S::RoundedRect, Color::Rgb(60, 60, 60), {400, 36}, 0.5f);
    shape("bar_fill", S::RoundedRect, Color::Rgb(255, 193, 7), {400, 36}, 0.5f);
    shape("circle", S::Circle, Color::white(), {100, 100});
    shape("ring", S::Ring, Color::white(), {100, 100}, 0, 0.12f);
    shape("line", S::Line, Color::white(), {100, 8}, 0, 1);
    shape("triangle", S::Triangle, Color::white(), {100, 100});
    shape("shadow", S::Circle, Color::Rgb(0, 0, 0, 70), {100, 40});
    shape("rails", S::Rect, Color::Rgb(110, 84, 60), {1000, 30});
    shape("platform", S::RoundedRect, Color::Rgb(200, 190, 170), {1000, 160}, 0.05f);
    shape("pizza_base", S::Circle, Color::Rgb(240, 205, 140), {300, 300});
    shape("pizza_base_sauce", S::Circle, Color::Rgb(214, 64, 40), {300, 300});
    shape("belt", S::Rect, Color::Rgb(80, 80, 90), {1000, 120});
    shape("water", S::RoundedRect, Color::Rgb(64, 164, 223, 200), {600, 300}, 0.2f);
    // nativeSize is left at its default of 100×100, unlike for the shapes above, which each pass a
    // size.
    auto glyph = [this](const char* name, const char* text, Color c) {
      Sprite s;
      s.name = name;
      s.kind = Sprite::Kind::Glyph;
      s.text = text;
      s.color = c;
      Put(s);
    };
    glyph("dots", "•••", Color::Rgb(60, 60, 60));
    glyph("question", "?", Color::Rgb(60, 60, 60));
    glyph("exclamation", "!", Color::Rgb(229, 83, 75));
  }

  // Returns the sprite already stored under the key and ignores s in that case. The key must
  // therefore contain every field that changes the picture; with one left out, a second variant
  // would silently come back as the first.
  Sprite* Generated(std::string key, const Sprite& s) {
    if (auto it = generated.find(key); it != generated.end()) return it->second;
    Sprite* p = &store.emplace_back(s);
    generated.emplace(std::move(key), p);
    return p;
  }
};

// Built on the first call, so even code that runs during static initialisation in another source
// file finds it filled.
Catalogue& TheCatalogue() {
  static Catalogue c;
  return c;
}

}  // namespace

// Searches the named index only, so placeholders and pictures from Emoji, Glyph and MakeShape are
// not found here.
const Sprite* Sprites::Find(std::string_view name) {
  auto& c = TheCatalogue();
  auto it = c.byName.find(name);
  return it == c.byName.end() ? nullptr : it->second;
}

// Visits in byte order of the names. A visitor may call Define, because inserting into a map keeps
// its iterators valid; a new name is then visited only if it sorts after the current one.
void Sprites::ForEachNamed(const std::function<void(const Sprite&)>& visit) {
  for (const auto& [name, sprite] : TheCatalogue().byName) visit(*sprite);
}

// The placeholder goes into the generated index, not the named one. A later Define of the same
// name is thus picked up by the next Get, while a pointer kept from before goes on showing the
// placeholder.
const Sprite* Sprites::Get(std::string_view name) {
  if (const Sprite* s = Find(name)) return s;
  auto& c = TheCatalogue();
  // insert reports whether the name was new, so a missing sprite that is looked up every frame
  // still logs only once.
  if (c.warned.insert(std::string(name)).second) Log::Warning("Sprite \"{}\" is not in the catalogue; drawing a placeholder", name);
  Sprite s;
  s.name = std::string(name);
  s.kind = Sprite::Kind::Shape;
  s.shape = Sprite::Shape::RoundedRect;
  s.color = Color::Rgb(255, 0, 255);
  s.cornerRadius = 0.1f;
  s.placeholder = true;
  // The "?" prefix differs from the "e:", "g:" and "s:" keys below, so no unknown name can collide
  // with a generated picture.
  return c.Generated("?" + s.name, s);
}

// The result points to the catalogue's copy, so the caller's sprite may go out of scope
// afterwards.
const Sprite* Sprites::Define(const Sprite& sprite) { return TheCatalogue().Put(sprite); }

// The size is part of the key: the same emoji at 100×100 and at 50×50 gives two sprites with the
// same name but different addresses.
const Sprite* Sprites::Emoji(std::string_view utf8, Vector2 size) {
  Sprite s;
  s.kind = Sprite::Kind::Emoji;
  s.text = std::string(utf8);
  s.name = s.text;
  s.nativeSize = size;
  return TheCatalogue().Generated(fmt::format("e:{}:{}x{}", utf8, size.x, size.y), s);
}

// Colour is part of the key as well, so a white and a red "?" stay apart for anything that
// compares or caches by pointer.
const Sprite* Sprites::Glyph(std::string_view utf8, Color color, Vector2 size) {
  Sprite s;
  s.kind = Sprite::Kind::Glyph;
  s.text = std::string(utf8);
  s.name = s.text;
  s.color = color;
  s.nativeSize = size;
  return TheCatalogue().Generated(
      fmt::format("g:{}:{},{},{},{}:{}x{}", utf8, color.r, color.g, color.b, color.a, size.x, size.y), s);
}

// Radius and thickness count in the key even for shapes that have no use for them: two Rects that
// differ only in radius become two entries.
const Sprite* Sprites::MakeShape(Sprite::Shape shape, Color color, Vector2 size, float radius, float thickness) {
  Sprite s;
  s.kind = Sprite::Kind::Shape;
  s.shape = shape;
  s.color = color;
  s.nativeSize = size;
  s.cornerRadius = radius;
  s.thickness = thickness;
  // The shape goes in as its enum number, so a Circle's key starts with "s:2:". Floats are printed
  // with enough digits to tell different values apart.
  std::string key = fmt::format("s:{}:{},{},{},{}:{}x{}:{}:{}", static_cast<int>(shape), color.r, color.g, color.b,
                                color.a, size.x, size.y, radius, thickness);
  // A shape has no text to be named by, so the key serves as its name. It is copied before the
  // move below empties it.
  s.name = key;
  return TheCatalogue().Generated(std::move(key), s);
}

}  // namespace ws
