/*
 * Turns the content file into a checked PizzaBoxesContent, which the builder then uses without
 * checking again. Numbers are held to ranges, and the kinds are sorted into enum order whatever
 * their order in the file.
 */
#include "minigames/pizza_boxes/pizza_boxes_content.h"

#include <set>

#include "platform/base/content_reader.h"

namespace ws {
namespace {

constexpr int32_t kMaxSeconds = 600;
constexpr int32_t kMaxBoxes = 30;
// A step must clear a box's collider and the check zone together (pizza_boxes_builder.cpp).
constexpr float kMinStep = 2.8f;
constexpr float kMaxStep = 6;

// A name's position here is its Pizza2Types value, so the order must follow the enum.
const char* const kTypeNames[kPizza2TypeCount] = {"MargheritaBasilico", "CheddarRucola", "MargheritaFunghi"};

}  // namespace

PizzaBoxesContent ReadPizzaBoxes(const ContentNode& root) {
  DefineContentSprites(root);
  PizzaBoxesContent c;
  c.seconds = root["seconds"].Whole(5, kMaxSeconds);
  c.toCheck = root["to_check"].Whole(1, kMaxBoxes);
  c.boxes = root["boxes"].Whole(1, kMaxBoxes);
  // With fewer boxes than right answers needed, the belt would run out before a win.
  if (c.boxes < c.toCheck) root["boxes"].Fail("at least \"to_check\", " + std::to_string(c.toCheck) + root["boxes"].Got());
  c.moveX = root["move_x"].Number(kMinStep, kMaxStep);
  c.ease = root["ease"].EaseCurve();
  c.kinds.resize(kPizza2TypeCount);
  std::set<std::string> seen;
  std::set<const Sprite*> pictures;
  for (const ContentNode& k : root["kinds"].Items(kPizza2TypeCount, kPizza2TypeCount)) {
    const std::string type = k["type"].Text();
    int index = -1;
    for (int i = 0; i < kPizza2TypeCount; ++i)
      if (type == kTypeNames[i]) index = i;
    // Fail must not return here, since the index is used as a slot below.
    if (index < 0) k["type"].Fail("MargheritaBasilico, CheddarRucola or MargheritaFunghi" + k["type"].Got());
    // Three entries without a repeat fill all three slots; "MargheritaFunghi" goes to slot 2 even
    // when listed first.
    if (!seen.insert(type).second) k["type"].Fail("a kind listed once" + k["type"].Got());
    PizzaBoxesContent::Kind& kind = c.kinds[static_cast<size_t>(index)];
    kind.type = static_cast<Pizza2Types>(index);
    kind.label = k["label"].Text();
    kind.sprite = k["sprite"].Picture();
    // The player tells the kinds apart by their pictures.
    if (!pictures.insert(kind.sprite).second) k["sprite"].Fail("a picture no other kind has" + k["sprite"].Got());
  }
  return c;
}

}  // namespace ws
