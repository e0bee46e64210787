#include "minigames/pizza_assembly/pizza_assembly_content.h"

#include <set>

#include "platform/base/content_reader.h"

namespace ws {
namespace {

// The shelf holds at most this many pieces, the sauce included; so do orders and recipes.
constexpr size_t kMaxShelf = 8;
constexpr int32_t kMaxSeconds = 600;

PizzaAssemblyContent::Ingredient ReadIngredient(const ContentNode& n) {
  return {n["name"].Text(), n["label"].Text(), n["sprite"].Picture()};
}

}  // namespace

const PizzaAssemblyContent::Ingredient* PizzaAssemblyContent::Find(const std::string& name) const {
  if (sauce.name == name) return &sauce;
  for (const Ingredient& t : toppings)
    if (t.name == name) return &t;
  return nullptr;
}

PizzaAssemblyContent ReadPizzaAssembly(const ContentNode& root) {
  DefineContentSprites(root);
  PizzaAssemblyContent p;
  p.seconds = root["seconds"].Whole(5, kMaxSeconds);
  p.sauce = ReadIngredient(root["sauce"]);
  std::set<std::string> shelf{p.sauce.name};
  for (const ContentNode& t : root["toppings"].Items(2, kMaxShelf - 1)) {
    p.toppings.push_back(ReadIngredient(t));
    if (!shelf.insert(p.toppings.back().name).second) t["name"].Fail("a name used once on the shelf" + t["name"].Got());
  }
  std::set<const Sprite*> pictures;
  for (const ContentNode& b : root["bases"].Items(1, kMaxShelf)) {
    PizzaAssemblyContent::Base base;
    base.name = b["name"].Text();
    base.label = b["label"].Text();
    base.sprite = b["sprite"].Picture();
    // The order card tells the bases apart by their pictures.
    if (!pictures.insert(base.sprite).second) b["sprite"].Fail("a picture no other base has" + b["sprite"].Got());
    const auto steps = b["recipe"].Items(2, kMaxShelf);
    std::set<std::string> used;
    for (const ContentNode& step : steps) {
      base.recipe.push_back(step.Text());
      const std::string& name = base.recipe.back();
      if (!shelf.count(name)) step.Fail("the name of the sauce or of a topping" + step.Got());
      // Each topping has one piece on the shelf; the sauce can be spread again.
      if (name != p.sauce.name && !used.insert(name).second) step.Fail("a topping the recipe names once" + step.Got());
    }
    if (base.recipe.front() != p.sauce.name) steps[0].Fail("the sauce, \"" + p.sauce.name + "\", first");
    p.bases.push_back(std::move(base));
  }
  for (const ContentNode& e : root["extras"].Items(1, kMaxShelf)) {
    const std::string name = e.Text();
    if (name == p.sauce.name || !shelf.count(name)) e.Fail("the name of a topping on the shelf" + e.Got());
    // A placed piece stays on the pizza, so the order may ask for each topping once.
    for (const PizzaAssemblyContent::Base& base : p.bases)
      for (const std::string& step : base.recipe)
        if (step == name) e.Fail("a topping that no base's recipe has already (\"" + base.name + "\" has it)");
    p.extras.push_back(name);
  }
  return p;
}

}  // namespace ws
