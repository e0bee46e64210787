/*
 * Turns the content file's root node into a ShoppingListContent, checking values as they are read.
 * Wanted items must be read before the search objects, which are compared with them. A broken rule
 * ends in Fail on the offending node, so the caller gets a result only when no check failed.
 */
#include "minigames/shopping_list/shopping_list_content.h"

#include <set>

#include "platform/base/content_reader.h"

namespace ws {
namespace {

constexpr size_t kMaxSpots = 16;
constexpr size_t kMaxWanted = 16;
constexpr size_t kMaxOthers = 64;
constexpr size_t kMaxShelves = 8;
constexpr int32_t kMaxSeconds = 600;
constexpr float kReach = 20;

Ease ReadEase(const ContentNode& n) {
  if (auto ease = EaseFromName(n.Text())) return *ease;
  // Control does not come back from Fail, which is why no value is returned after it.
  n.Fail("the name of an ease (\"OutBack\", \"Linear\", …)" + n.Got());
}

}  // namespace

ShoppingListContent ReadShoppingList(const ContentNode& root) {
  DefineContentSprites(root);
  ShoppingListContent c;
  c.seconds = root["seconds"].Whole(5, kMaxSeconds);
  c.target = root["target"].Point(kReach);
  c.itemSize = root["item_size"].Number(0.3f, 4);
  c.flightEase = ReadEase(root["flight_ease"]);
  c.scaleEase = ReadEase(root["scale_ease"]);
  for (const ContentNode& p : root["positions"].Items(2, kMaxSpots)) c.positions.push_back(p.Point(kReach));
  std::set<std::string> names;
  std::set<const Sprite*> pictures;
  for (const ContentNode& w : root["objects_to_find"].Items(2, kMaxWanted)) {
    ShoppingListContent::Good good{w["name"].Text(), w["sprite"].Picture(), {}};
    // insert reports false in second when the name is already in the set.
    if (!names.insert(good.name).second) w["name"].Fail("a name no other wanted item has" + w["name"].Got());
    if (!pictures.insert(good.sprite).second) w["sprite"].Fail("a picture no other wanted item has" + w["sprite"].Got());
    c.wanted.push_back(good);
  }
  for (const ContentNode& o : root["search_objects"].Items(0, kMaxOthers)) {
    ShoppingListContent::Good good{o["name"].Text(), o["sprite"].Picture(), o["at"].Point(kReach)};
    // A copy of a wanted item carries its "(Clone)" name and would count as found.
    for (const ShoppingListContent::Good& w : c.wanted) {
      // With a wanted item "Milk", both "Milk" and "Milk(Clone)" are refused.
      if (good.name == w.name || good.name == w.name + "(Clone)")
        o["name"].Fail("a name that is not a wanted item's" + o["name"].Got());
      if (good.sprite == w.sprite) o["sprite"].Fail("a picture that is not a wanted item's" + o["sprite"].Got());
    }
    c.others.push_back(good);
  }
  // A board may be at most 2 * 20 = 40 wide.
  for (const ContentNode& s : root["shelves"].Items(0, kMaxShelves)) c.shelves.push_back({s["at"].Point(kReach), s["width"].Number(0.5f, 2 * kReach)});
  return c;
}

}  // namespace ws
