/*
 * Reads the minigame's content and refuses values that break its rules. ReadRolledIceCream takes
 * the fields in with range limits and reports a bad one through Fail on its node, then passes the
 * filled structure to CheckRolledIceCream for the rules that tie the lists together. That check
 * returns a fault instead of failing itself, with the field name by which the reader finds the
 * node. The two Find methods serve the running game, which looks pictures and labels up by name.
 */
#include "minigames/rolled_ice_cream/rolled_ice_cream_content.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/content_reader.h"

namespace ws {
namespace {

constexpr size_t kMaxFlavours = 12;
constexpr size_t kMaxColumns = 9;
constexpr int32_t kMaxSeconds = 600;
constexpr float kMaxReach = 20;  // world units from the play area's middle

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Asks for at least one entry and keeps order and repeats, so the machine may carry the same
// flavour in several columns.
std::vector<std::string> Names(const ContentNode& list, size_t atMost) {
  std::vector<std::string> out;
  for (const ContentNode& n : list.Items(1, atMost)) out.push_back(n.Text());
  return out;
}

Ease ReadEase(const ContentNode& n) {
  const std::string name = n.Text();
  const std::optional<Ease> ease = EaseFromName(name);
  if (!ease) n.Fail("the name of an ease such as \"OutQuad\"" + n.Got());
  // Relies on Fail not returning, since an empty optional must not be dereferenced.
  return *ease;
}

}  // namespace

// Gives null for an unknown name, which OrderCaption and OrderComparison test for. The pointer
// leads into the vector and holds as long as flavours is not changed.
const RolledIceCreamContent::Flavour* RolledIceCreamContent::FindFlavour(const std::string& name) const {
  for (const Flavour& f : flavours)
    if (f.name == name) return &f;
  return nullptr;
}

const RolledIceCreamContent::Container* RolledIceCreamContent::FindContainer(const std::string& name) const {
  for (const Container& c : containers)
    if (c.name == name) return &c;
  return nullptr;
}

// Returns the first fault found; the empty one at the end means that the rules hold.
RolledIceCreamFault CheckRolledIceCream(const RolledIceCreamContent& c) {
  std::vector<std::string> flavours, containers;
  for (const auto& f : c.flavours) flavours.push_back(f.name);
  for (const auto& k : c.containers) containers.push_back(k.name);
  // Has to come before the next check, which indexes both entries.
  if (c.containers.size() != 2) return {"containers", "two containers, a cone and a cup"};
  if (containers[0] == containers[1]) return {"containers", "two containers of different names"};
  if (c.bases.empty()) return {"bases", "at least one container an order may come in"};
  for (const auto& base : c.bases)
    if (!Has(containers, base)) return {"bases", "names of the containers (\"" + base + "\" is none)"};
  // Pointers avoid copying the lists and let the second pass tell the machine's list by its
  // address. The names are the content's own keys.
  const std::pair<const char*, const std::vector<std::string>*> lists[] = {
      {"first_roll", &c.firstRolls}, {"second_roll", &c.secondRolls}, {"machine", &c.machine}};
  for (const auto& [field, list] : lists) {
    if (list->empty()) return {field, "at least one flavour"};
    for (const auto& name : *list)
      if (!Has(flavours, name)) return {field, "names of the flavours (\"" + name + "\" is none)"};
  }
  // A separate pass, so that a misspelt flavour is reported as unknown and not as lacking a roll
  // on the machine.
  for (const auto& [field, list] : lists) {
    if (list == &c.machine) continue;
    for (const auto& name : *list)
      if (!Has(c.machine, name)) return {field, "flavours with a roll on the machine (\"" + name + "\" has none)"};
  }
  for (const auto& first : c.firstRolls) {
    // Guarantees a different partner for every possible first roll: first rolls lemon and mint
    // with lemon as the sole second roll fail, because lemon has no partner.
    const bool differs = std::any_of(c.secondRolls.begin(), c.secondRolls.end(), [&](const std::string& s) { return s != first; });
    if (!differs) return {"second_roll", "a flavour other than \"" + first + "\", which the first roll may be"};
  }
  return {};
}

RolledIceCreamContent ReadRolledIceCream(const ContentNode& root) {
  DefineContentSprites(root);
  RolledIceCreamContent c;
  c.startSeconds = root["seconds"].Whole(5, kMaxSeconds);
  c.lookSeconds = root["look_seconds"].Number(0.5f, 30);
  for (const ContentNode& f : root["flavours"].Items(2, kMaxFlavours)) {
    c.flavours.push_back({f["name"].Text(), f["label"].Text(), f["sprite"].Picture()});
    // Compares the newest flavour with the earlier ones: the first has none, the third is tested
    // against entries 0 and 1.
    for (size_t i = 0; i + 1 < c.flavours.size(); ++i) {
      if (c.flavours[i].name == c.flavours.back().name) f["name"].Fail("a name no other flavour has" + f["name"].Got());
      // The order shows flavours as pictures only, so each needs its own.
      if (c.flavours[i].sprite == c.flavours.back().sprite) f["sprite"].Fail("a picture no other flavour has" + f["sprite"].Got());
    }
  }
  c.firstRolls = Names(root["first_roll"], kMaxFlavours);
  c.secondRolls = Names(root["second_roll"], kMaxFlavours);
  for (const ContentNode& k : root["containers"].Items(2, 2))
    c.containers.push_back({k["name"].Text(), k["label"].Text(), k["sprite"].Picture(), k["position"].Point(kMaxReach)});
  // Both entries exist because Items was asked for exactly two.
  if (c.containers[0].sprite == c.containers[1].sprite) root["containers"].Fail("two containers of different pictures");
  c.bases = Names(root["bases"], 2);
  c.machine = Names(root["machine"], kMaxColumns);

  const ContentNode play = root["play"];
  c.machineCenter = play["machine_center"].Point(kMaxReach);
  c.machineSize = play["machine_size"].Point(kMaxReach);
  c.rollY = play["roll_y"].Number(-kMaxReach, kMaxReach);
  c.rollSize = play["roll_size"].Number(0.2f, 3);
  c.rollFallY = play["roll_fall_y"].Number(-kMaxReach, kMaxReach);
  c.rollSeconds = play["roll_seconds"].Number(0.2f, 5);
  c.scraperStart = play["scraper_start"].Point(kMaxReach);
  c.scraperSize = play["scraper_size"].Point(5);
  c.moveX = play["move_x"].Number(0.1f, 5);
  c.moveY = play["move_y"].Number(0.1f, 10);
  c.descent = play["descent"].Number(0, 10);
  c.minX = play["min_x"].Number(-kMaxReach, kMaxReach);
  // min_x is the lower limit here, so it has to be read first; equal limits are accepted.
  c.maxX = play["max_x"].Number(c.minX, kMaxReach);
  c.dispenser = play["dispenser"].Point(kMaxReach);
  c.dispenserSprite = play["dispenser_sprite"].Picture();
  c.dispenserRise = play["dispenser_rise"].Number(0, 10);
  c.orderPosition = play["order_position"].Point(kMaxReach);
  c.orderSize = play["order_size"].Number(0.5f, 10);
  c.containerSize = play["container_size"].Number(0.3f, 5);
  c.descentEase = ReadEase(play["descent_ease"]);
  c.stepEase = ReadEase(play["step_ease"]);
  if (c.machineSize.x <= 0 || c.machineSize.y <= 0) play["machine_size"].Fail("a positive width and height" + play["machine_size"].Got());
  // Equal heights are refused too: a roll must end lower than it starts.
  if (c.rollFallY >= c.rollY) play["roll_fall_y"].Fail("a height under roll_y, where a roll ends its fall");

  // Runs last because the rules compare lists with one another, so they must all be filled.
  if (const RolledIceCreamFault fault = CheckRolledIceCream(c)) root[fault.field.c_str()].Fail(fault.expected);
  return c;
}

}  // namespace ws
