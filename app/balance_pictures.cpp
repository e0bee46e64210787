/*
 * Draws a balance report as five charts and saves them as PNG files. Each chart function reads the
 * report without changing it, builds panels of lines, bars, marks and rules in chart units, and
 * returns a finished canvas. BalanceCharts pairs the canvases with file names, and
 * WriteBalancePictures renders them one after another through a single offscreen display. The
 * charts share their helpers for the time axis, the order of shops and the colours, so a shop
 * keeps its colour from one picture to the next.
 */
#include "app/balance_pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "app/chart.h"
#include "app/display.h"
#include "app/renderer.h"
#include "autoplay/balance_report.h"

namespace ws::app {
namespace {

// The size of the canvases and of the offscreen display that renders them; both use these
// constants so that a chart fills its picture.
constexpr int kWidth = 1400, kHeight = 800;
const Color kCoins = Color::Rgb(222, 160, 20);
const Color kGems = Color::Rgb(60, 110, 220);
const Color kTrain = Color::Rgb(200, 60, 60);
const Color kTarget = Color::Rgb(40, 150, 70);
const Color kMissed = Color::Rgb(200, 60, 60);
const Color kDry = Color::Rgb(150, 150, 160);
const Color kSoldOut = Color::Rgb(200, 200, 210);
// One colour per shop, and per train level, in the order they come.
const Color kPalette[] = {Color::Rgb(230, 90, 60),  Color::Rgb(240, 170, 200), Color::Rgb(60, 150, 210),
                          Color::Rgb(120, 190, 70), Color::Rgb(170, 90, 200),  Color::Rgb(240, 190, 40),
                          Color::Rgb(90, 90, 90),   Color::Rgb(40, 180, 170)};
// Wraps round after the eight colours, so index 8 gets the first colour again.
Color Pick(size_t i) { return kPalette[i % std::size(kPalette)]; }

using Kind = BalanceEvent::Kind;

// Play time in minutes up to three hours, in hours beyond.
struct TimeAxis {
  float scale;  // seconds per unit
  const char* unit;
  float Of(double seconds) const { return static_cast<float>(seconds) / scale; }
  std::string Label() const { return fmt::format("play time ({}), the waits for tickets included", unit); }
};
// The extra second keeps a run that ends just past three hours on the minutes axis: 10800 s is
// shown as 180 min, 14400 s as 4 h.
TimeAxis AxisFor(double seconds) { return seconds > 3 * 3600 + 1 ? TimeAxis{3600, "h"} : TimeAxis{60, "min"}; }

// Shops come in the order of their first offer, without repeats; offers that name no shop are
// skipped. A shop's place in this list decides its colour, its row in the purchases chart and its
// group in the minigames chart.
std::vector<std::string> ShopsInOrder(const BalanceReport& r) {
  std::vector<std::string> shops;
  for (const BalanceLog::Offer& o : r.offers)
    if (!o.shop.empty() && std::find(shops.begin(), shops.end(), o.shop) == shops.end()) shops.push_back(o.shop);
  return shops;
}

// A shop that is not in the list gets the index one past the end, and so the colour that a next
// shop would have.
Color ShopColor(const std::vector<std::string>& shops, const std::string& shop) {
  return Pick(static_cast<size_t>(std::find(shops.begin(), shops.end(), shop) - shops.begin()));
}

std::string Footing(const BalanceReport& r) {
  return fmt::format("Bot with mistake rate {:.2f}; {} trains; {:.1f} h of play", r.mistakeRate, r.trains.size(),
                     r.playSeconds / 3600);
}

// Adds one rule per train upgrade, placed in the axis's own unit, so the caller must pass the axis
// that the panel's other points use.
void UpgradeRules(const BalanceReport& r, const TimeAxis& axis, ChartPanel& p) {
  for (const BalanceEvent& e : r.purchases)
    if (e.kind == Kind::TrainUpgrade)
      p.rules.push_back({.at = axis.Of(e.time), .color = kTrain, .label = "train level " + e.item});
}

// Builds two panels over the same time range, coins and gems, so that events can be compared
// between them. The purse samples give the step lines and the purchases give the marks on top.
ChartCanvas Purse(const BalanceReport& r) {
  const TimeAxis axis = AxisFor(r.playSeconds);
  const std::vector<std::string> shops = ShopsInOrder(r);
  ChartCanvas canvas(kWidth, kHeight, "Coins and gems over play time");
  const float xMax = NiceCeiling(axis.Of(r.playSeconds), 8);
  // Starting at 1 keeps the top of the value axis above zero when the purse is empty throughout.
  int32_t mostCoins = 1, mostGems = 1;
  for (const PurseSample& s : r.purse) {
    mostCoins = std::max(mostCoins, s.coins);
    mostGems = std::max(mostGems, s.gems);
  }
  ChartPanel coins{.title = "Coins: every dot a decoration bought, in its shop's colour", .xLabel = axis.Label(),
                   .yLabel = "coins", .xMax = xMax, .yMax = NiceCeiling(static_cast<float>(mostCoins) * 1.05f, 5)};
  ChartPanel gems{.title = "Gems: every square a shop hired", .xLabel = axis.Label(), .yLabel = "gems", .xMax = xMax,
                  .yMax = NiceCeiling(static_cast<float>(mostGems) * 1.1f, 4)};
  ChartLine coinLine{.name = "coins", .color = kCoins, .steps = true}, gemLine{.name = "gems", .color = kGems, .steps = true};
  // A step line needs a point only where its value changes.
  auto add = [](ChartLine& line, float x, float y) {
    // Only the last kept point is compared: samples of 50, 50 and 80 coins leave two points, at
    // the first 50 and at the 80.
    if (line.points.empty() || line.points.back().y != y) line.points.push_back({x, y});
  };
  for (const PurseSample& s : r.purse) {
    add(coinLine, axis.Of(s.time), static_cast<float>(s.coins));
    add(gemLine, axis.Of(s.time), static_cast<float>(s.gems));
  }
  // The closing points are added without the check for a change, so that each line runs on to the
  // end of play even when its last value was reached long before.
  coinLine.points.push_back({axis.Of(r.playSeconds), static_cast<float>(r.coins)});
  gemLine.points.push_back({axis.Of(r.playSeconds), static_cast<float>(r.gems)});
  // Each purchase at the purse it left.
  auto purseAt = [&](double t) {
    // Takes the last sample in the list whose time is not after t, which relies on the samples
    // being in time order. Several samples at the same moment give the latest of them, and a time
    // before the first sample gives an empty purse.
    PurseSample after{};
    for (const PurseSample& s : r.purse)
      if (s.time <= t) after = s;
    return after;
  };
  for (const BalanceEvent& e : r.purchases) {
    const PurseSample s = purseAt(e.time);
    if (e.kind == Kind::Decoration)
      coins.marks.push_back({.x = axis.Of(e.time), .y = static_cast<float>(s.coins), .color = ShopColor(shops, e.shop), .size = 11});
    if (e.kind == Kind::Hire)
      gems.marks.push_back({.x = axis.Of(e.time), .y = static_cast<float>(s.gems), .color = ShopColor(shops, e.shop),
                            .shape = ShapeKind::Rect, .size = 16, .label = e.shop + (e.tutorial ? " (tutorial)" : "")});
  }
  UpgradeRules(r, axis, coins);
  coins.lines.push_back(std::move(coinLine));
  gems.lines.push_back(std::move(gemLine));
  coins.legend.push_back({"coins", kCoins});
  for (const std::string& shop : shops) coins.legend.push_back({shop, ShopColor(shops, shop), ShapeKind::Circle});
  coins.legend.push_back({"train upgrade", kTrain});
  gems.legend.push_back({"gems", kGems});
  canvas.Draw(coins, {10, 300, kWidth - 20, 440});
  canvas.Draw(gems, {10, 30, kWidth - 20, 265});
  canvas.Footnote(Footing(r));
  return canvas;
}

// Puts purchases on rows instead of at a height: row 0 holds the train upgrades and the shops
// follow from row 1. The price or level is written as a label, since the position shows only the
// time and the shop.
ChartCanvas Purchases(const BalanceReport& r) {
  const TimeAxis axis = AxisFor(r.playSeconds);
  const std::vector<std::string> shops = ShopsInOrder(r);
  ChartCanvas canvas(kWidth, kHeight, "Every purchase, hire and train upgrade");
  ChartPanel p{.title = "One row per shop: a square its hire, a dot each decoration (its price in coins)",
               .xLabel = axis.Label(), .xMax = NiceCeiling(axis.Of(r.playSeconds), 8), .yMin = -0.6f,
               .yMax = static_cast<float>(shops.size()) - 0.4f};
  p.yCategories.push_back("trains");
  for (const std::string& shop : shops) p.yCategories.push_back(shop);
  // Makes room for the trains' row, which the shop count above leaves out. With three shops the
  // rows are 0 to 3 and the axis runs from -0.6 to 3.6, the same margin at both ends.
  p.yMax += 1;
  auto row = [&](const std::string& shop) {
    // The 1 skips the trains' row, so the second shop, at index 1, is on row 2. This must stay in
    // step with the order in which yCategories is filled.
    return static_cast<float>(std::find(shops.begin(), shops.end(), shop) - shops.begin() + 1);
  };
  for (const BalanceEvent& e : r.purchases) {
    const float x = axis.Of(e.time);
    if (e.kind == Kind::TrainUpgrade)
      p.marks.push_back({.x = x, .y = 0, .color = kTrain, .shape = ShapeKind::Triangle, .size = 18,
                         .label = fmt::format("level {} ({})", e.item, e.price)});
    else if (e.kind == Kind::Hire)
      p.marks.push_back({.x = x, .y = row(e.shop), .color = kGems, .shape = ShapeKind::Rect, .size = 18,
                         .label = fmt::format("{} gems{}", e.price, e.tutorial ? " (tutorial)" : "")});
    else
      p.marks.push_back({.x = x, .y = row(e.shop), .color = ShopColor(shops, e.shop), .size = 13,
                         .label = std::to_string(e.price)});
  }
  const BalanceTargets& t = r.targets;
  // The targets are in minutes and hours, but the axis takes seconds, so they are converted first:
  // a target of 2 hours becomes 7200 s, which is 120 on a minutes axis.
  p.rules.push_back({.at = axis.Of(t.firstHireAfterMinutes * 60), .color = kTarget, .label = "first hire in this window",
                     .to = axis.Of(t.firstHireByMinutes * 60)});
  p.rules.push_back({.at = axis.Of(t.lastDecorationAfterHours * 3600), .color = kTarget, .label = "last decoration not before"});
  p.legend = {{"hire (gems)", kGems}, {"decoration", Pick(0), ShapeKind::Circle}, {"better train", kTrain, ShapeKind::Triangle},
              {"target", kTarget}};
  canvas.Draw(p, {10, 30, kWidth - 20, kHeight - 90});
  canvas.Footnote(Footing(r));
  return canvas;
}

// Tutorial trains are grey whatever their level; the others take the colour of their level, which
// the legend explains with the mean income.
ChartCanvas CoinsPerTrain(const BalanceReport& r) {
  ChartCanvas canvas(kWidth, kHeight, "Coins each train brought, by train level");
  int32_t most = 1;
  for (const BalanceReport::Train& t : r.trains) most = std::max(most, t.coins);
  ChartPanel p{.title = "One bar per train: the coins that came in from its call to the next", .xLabel = "train",
               .yLabel = "coins", .xMin = 0.5f, .xMax = static_cast<float>(r.trains.size()) + 0.5f,
               .yMax = NiceCeiling(static_cast<float>(most) * 1.1f, 5)};
  // The tutorial's trains share one colour and one entry: the legend stays on one line.
  int tutorial = 0;
  // Adds the flag as 0 or 1, which counts the tutorial trains.
  for (const BalanceReport::Train& t : r.trains) tutorial += t.tutorial;
  if (tutorial > 0) p.legend.push_back({fmt::format("tutorial: {} trains", tutorial), kDry});
  std::map<int32_t, size_t> levelColor;
  for (const BalanceReport::LevelIncome& l : r.incomeByLevel) {
    if (l.trains == 0) continue;
    // The right side is evaluated before the left side inserts the key, so the first level with
    // trains gets 0 and the next one 1.
    levelColor[l.level] = levelColor.size();
    bool ordinary = false;
    // A level that only tutorial trains had gets no legend entry, because its bars are all grey.
    // It still uses up a colour index.
    for (const BalanceReport::Train& t : r.trains) ordinary |= t.level == l.level && !t.tutorial;
    if (ordinary)
      p.legend.push_back({fmt::format("level {}: {:.0f} a train ({} trains)", l.level, l.meanCoins, l.trains),
                          Pick(levelColor[l.level] + 2)});
  }
  for (const BalanceReport::Train& t : r.trains) {
    // Each bar is 0.8 wide and centred on its train's number: train 3 covers 2.6 to 3.4. The axis
    // starts and ends half a unit outside the numbers to fit the outer bars.
    const float x = static_cast<float>(t.number);
    p.bars.push_back({.x0 = x - 0.4f, .x1 = x + 0.4f, .y = static_cast<float>(t.coins),
                      .color = t.tutorial ? kDry : Pick(levelColor[t.level] + 2)});
  }
  canvas.Draw(p, {10, 30, kWidth - 20, kHeight - 90});
  canvas.Footnote(Footing(r) + "; tutorial trains are levels 0 and 1");
  return canvas;
}

// Shows two panels with the same games in the same order, so that a game's win rate and its first
// visit share a column number.
ChartCanvas Minigames(const BalanceReport& r) {
  ChartCanvas canvas(kWidth, kHeight, "Minigames: win rate and first visit");
  ChartPanel rate{.title = "Share of visits won, of the visits played", .yLabel = "won (%)", .xMin = 0,
                  .xMax = static_cast<float>(r.minigames.size()), .yMax = 100};
  // Starting from the target keeps its rule inside the panel even when every game was played
  // earlier. A time of NaN means that the event never happened.
  double latest = r.targets.everyMinigamePlayedByHours;
  for (const BalanceReport::Minigame& m : r.minigames)
    if (!std::isnan(m.firstPlayedAt)) latest = std::max(latest, m.firstPlayedAt / 3600);
  ChartPanel first{.title = "When each was first played (grey: when it was unlocked)", .yLabel = "play time (h)", .xMin = 0,
                   .xMax = static_cast<float>(r.minigames.size()), .yMax = NiceCeiling(static_cast<float>(latest) * 1.1f, 5)};
  // Grouped by shop, in the order the shops open, each in its shop's colour.
  const std::vector<std::string> shops = ShopsInOrder(r);
  std::vector<BalanceReport::Minigame> games = r.minigames;
  auto shopIndex = [&](const std::string& shop) { return std::find(shops.begin(), shops.end(), shop) - shops.begin(); };
  // The stable sort keeps the report's order among the games of one shop. Games whose shop made no
  // offer get the index past the end and come last.
  std::stable_sort(games.begin(), games.end(), [&](const auto& a, const auto& b) { return shopIndex(a.shop) < shopIndex(b.shop); });
  for (const std::string& shop : shops) rate.legend.push_back({shop, ShopColor(shops, shop)});
  for (size_t i = 0; i < games.size(); ++i) {
    const BalanceReport::Minigame& m = games[i];
    // Game i owns the stretch from i to i + 1, and its bars are inset from both edges.
    const float x = static_cast<float>(i);
    rate.xCategories.push_back(m.scene);
    first.xCategories.push_back(m.scene);
    // WinRate is a share, so 0.75 becomes a bar of 75 on the percent axis.
    rate.bars.push_back({.x0 = x + 0.15f, .x1 = x + 0.85f, .y = static_cast<float>(100 * m.WinRate()), .color = ShopColor(shops, m.shop),
                         .label = fmt::format("{:.0f} % of {}", 100 * m.WinRate(), m.played)});
    if (!std::isnan(m.unlockedAt))
      first.bars.push_back({.x0 = x + 0.1f, .x1 = x + 0.9f, .y = static_cast<float>(m.unlockedAt / 3600), .color = kDry});
    // Narrower than the grey bar, 0.4 of the column against 0.8, so that the unlock time still
    // shows on both sides. The height is in hours but the label in minutes: 5400 s gives a bar of
    // 1.5 marked "90 min".
    if (!std::isnan(m.firstPlayedAt))
      first.bars.push_back({.x0 = x + 0.3f, .x1 = x + 0.7f, .y = static_cast<float>(m.firstPlayedAt / 3600), .color = ShopColor(shops, m.shop),
                            .label = fmt::format("{:.0f} min", m.firstPlayedAt / 60)});
    else
      first.marks.push_back({.x = x + 0.5f, .y = 0, .color = kMissed, .shape = ShapeKind::Rect, .label = "never"});
  }
  first.rules.push_back({.vertical = false, .at = static_cast<float>(r.targets.everyMinigamePlayedByHours), .color = kTarget,
                         .label = "target: every one played by here"});
  canvas.Draw(rate, {10, 410, kWidth - 20, 330});
  canvas.Draw(first, {10, 30, kWidth - 20, 370});
  canvas.Footnote(Footing(r));
  return canvas;
}

// Looks at dry spells twice: counted in trains, from flags on each train, and measured in minutes,
// from the report's list of dry stretches.
ChartCanvas NothingAffordable(const BalanceReport& r) {
  const TimeAxis axis = AxisFor(r.playSeconds);
  ChartCanvas canvas(kWidth, kHeight, "Trains and time with nothing affordable");
  int streak = 0, longest = 1;
  std::vector<int> streaks;
  for (const BalanceReport::Train& t : r.trains) {
    // Trains flagged dry, dry, not dry, dry give 1, 2, 0, 1. The streak restarts at the first
    // train that is not dry, and streaks keeps one value per train, at the same index as r.trains.
    streak = t.nothingAffordable ? streak + 1 : 0;
    streaks.push_back(streak);
    longest = std::max(longest, streak);
  }
  const float target = static_cast<float>(r.targets.mostTrainsWithNothingAffordable);
  ChartPanel trains{.title = "After each train: how many trains in a row it has been with nothing to buy (0: bought something)",
                    .xLabel = "train", .yLabel = "trains in a row", .xMin = 0.5f,
                    .xMax = static_cast<float>(r.trains.size()) + 0.5f,
                    .yMax = NiceCeiling(std::max(static_cast<float>(longest), target) + 1, 4)};
  for (size_t i = 0; i < r.trains.size(); ++i) {
    const float x = static_cast<float>(r.trains[i].number);
    // Only more than the target counts as over: with a target of 3, a streak of 3 stays grey and
    // one of 4 turns red.
    const bool over = static_cast<float>(streaks[i]) > target;
    // A streak of 0 would be a bar without height, so it is shown as a dot on the base line
    // instead, in another colour once everything is sold out.
    if (streaks[i] > 0)
      trains.bars.push_back({.x0 = x - 0.4f, .x1 = x + 0.4f, .y = static_cast<float>(streaks[i]), .color = over ? kMissed : kDry});
    else
      trains.marks.push_back({.x = x, .y = 0, .color = r.trains[i].soldOut ? kSoldOut : kTarget, .size = 8});
  }
  trains.rules.push_back({.vertical = false, .at = target, .color = kTarget, .label = "target: no more in a row than this"});
  trains.legend = {{"bought something", kTarget, ShapeKind::Circle},
                   {"all bought", kSoldOut, ShapeKind::Circle},
                   {"nothing affordable", kDry},
                   {"over the target", kMissed}};

  float longestMinutes = 1;
  for (const BalanceReport::Dry& d : r.dry) longestMinutes = std::max(longestMinutes, static_cast<float>((d.to - d.from) / 60));
  ChartPanel time{.title = "Each stretch between two shopping moments: its length, and the trains in it", .xLabel = axis.Label(),
                  .yLabel = "minutes with nothing to buy", .xMax = NiceCeiling(axis.Of(r.playSeconds), 8),
                  .yMax = NiceCeiling(longestMinutes * 1.15f, 4)};
  // The width of a bar is the stretch itself and its height the same length in minutes: from 600 s
  // to 1500 s it spans 10 to 25 on a minutes axis and is 15 high.
  for (const BalanceReport::Dry& d : r.dry)
    time.bars.push_back({.x0 = axis.Of(d.from), .x1 = axis.Of(d.to), .y = static_cast<float>((d.to - d.from) / 60),
                         .color = kDry.WithAlpha(0.8f), .label = fmt::format("{}", d.trains)});
  canvas.Draw(trains, {10, 410, kWidth - 20, 330});
  canvas.Draw(time, {10, 30, kWidth - 20, 370});
  canvas.Footnote(Footing(r) + "; the bot buys all it can pay for before it calls a train");
  return canvas;
}

}  // namespace

// The names are bare file names, which the caller joins to a folder. Building the charts writes
// nothing to disk.
std::vector<std::pair<std::string, ChartCanvas>> BalanceCharts(const BalanceReport& report) {
  std::vector<std::pair<std::string, ChartCanvas>> charts;
  charts.emplace_back("purse.png", Purse(report));
  charts.emplace_back("purchases.png", Purchases(report));
  charts.emplace_back("coins_per_train.png", CoinsPerTrain(report));
  charts.emplace_back("minigames.png", Minigames(report));
  charts.emplace_back("nothing_affordable.png", NothingAffordable(report));
  return charts;
}

// Stops at the first failure and returns false with the reason in error. Pictures saved before
// that stay on disk and are listed in written, which is appended to and not cleared.
bool WriteBalancePictures(const BalanceReport& report, const std::filesystem::path& dir, std::vector<std::string>& written,
                          std::string& error) {
  DisplayConfig config;
  config.width = kWidth;
  config.height = kHeight;
  config.offscreen = true;
  std::unique_ptr<Display> display = Display::Open(config, &error);
  if (!display) return false;
  // Declared after the display, so it is destroyed first, while the SDL renderer it draws with
  // still exists.
  Renderer renderer(display->renderer());
  for (const auto& [name, canvas] : BalanceCharts(report)) {
    renderer.Draw(canvas.list());
    const std::string path = (dir / name).string();
    // Each picture must be saved before the next Draw, because all of them are rendered through
    // the same display.
    if (!display->SavePng(path, &error)) return false;
    written.push_back(path);
  }
  return true;
}

}  // namespace ws::app
