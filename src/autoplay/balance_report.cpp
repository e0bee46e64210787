/*
 * Turns the raw log and the bot's totals into one BalanceReport, then into text or JSON.
 * MakeBalanceReport copies the inputs, derives the flags per train, the income by level, the
 * minigame table and the dry stretches, and calls AddFigures last, because the figures are
 * computed from those fields. Lines and ToJson only read the finished report. Throughout, NaN
 * stands for something that never happened: it fails its target, prints as "never" and becomes
 * null in JSON. Times are held in seconds and converted to minutes or hours on output.
 */
#include "autoplay/balance_report.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "autoplay/autoplay_bot.h"
#include "minigames/kit/shipped_minigames.h"

namespace ws {
namespace {

using Kind = BalanceEvent::Kind;

// The switch has no default, so a compiler can warn when a new kind is left out; the return after
// it covers values outside the enum. Purchases and offers share these names in the JSON.
const char* KindName(Kind k) {
  switch (k) {
    case Kind::Decoration: return "decoration";
    case Kind::Hire: return "hire";
    case Kind::TrainUpgrade: return "train";
  }
  return "";
}

// JSON has no NaN, hence the null. Rounding comes after scaling: 754 seconds with a scale of 60
// gives 12.57.
nlohmann::ordered_json Number(double v, double scale = 1) {
  if (std::isnan(v)) return nullptr;
  return std::round(v / scale * 100) / 100;  // two decimals are plenty for minutes and hours
}

std::string Trains(int n) { return fmt::format("{} train{}", n, n == 1 ? "" : "s"); }

// Coins a train brought, on average over the last three before `train` (0 before any).
double RecentIncome(const std::vector<BalanceReport::Train>& trains, int before) {
  // before is a count of trains called, so before - 1 is the index of the latest one. With before
  // = 5 it averages trains 5, 4 and 3; with before = 1 just the first. Each train's coins are its
  // full total up to the next call, including what came in after the purchase in question.
  double sum = 0;
  int n = 0;
  for (int i = before - 1; i >= 0 && n < 3; --i, ++n) sum += trains[static_cast<size_t>(i)].coins;
  return n > 0 ? sum / n : 0;
}

// Needs purchases, offers, trains, minigames, decorationsBought and playSeconds filled in already.
// Figures are appended in a fixed order, and each is added even when its value is missing.
void AddFigures(BalanceReport& r, int32_t levelReached) {
  const BalanceTargets& t = r.targets;
  BalanceFigure hire{.name = "first_hire", .unit = "min",
                     .target = fmt::format("{:g} to {:g} min", t.firstHireAfterMinutes, t.firstHireByMinutes)};
  for (const BalanceEvent& e : r.purchases)
    if (e.kind == Kind::Hire && !e.tutorial) {
      // Only the first hire outside the tutorial is judged, and both ends of the range count as
      // met. With 8 to 15 minutes, a hire at 678 seconds gives 11.3 and passes, while one at 450
      // seconds gives 7.5 and is too early.
      hire.value = e.time / 60;
      hire.met = hire.value >= t.firstHireAfterMinutes && hire.value <= t.firstHireByMinutes;
      hire.note = fmt::format("{} for {} gems, after {}", e.shop, e.price, Trains(e.trainsCalled));
      break;
    }
  // The value is still NaN if the loop found no hire, and met keeps its default of false.
  if (std::isnan(hire.value)) hire.note = "no shop was hired";
  r.figures.push_back(hire);

  const int decorationsOffered = static_cast<int>(
      std::count_if(r.offers.begin(), r.offers.end(), [](const BalanceLog::Offer& o) { return o.kind == Kind::Decoration; }));
  BalanceFigure last{.name = "last_decoration", .unit = "h", .target = fmt::format(">= {:g} h", t.lastDecorationAfterHours)};
  // Purchases are in time order, so the last assignment in the loop leaves the latest decoration's
  // time.
  double lastAt = 0;
  for (const BalanceEvent& e : r.purchases)
    if (e.kind == Kind::Decoration) lastAt = e.time;
  if (r.decorationsBought >= decorationsOffered) {
    last.value = lastAt / 3600;
    last.note = fmt::format("all {} decorations bought", decorationsOffered);
  } else {
    // The rest come after the run: its end is the earliest the last one can be.
    last.value = r.playSeconds / 3600;
    last.note = fmt::format("{} of {} decorations bought when the run ended; the last comes later", r.decorationsBought,
                            decorationsOffered);
  }
  // One test serves both cases, as the unfinished one holds a lower bound. Against a target of 3
  // hours, a run that ends at 4 hours with decorations left passes, and one that ends at 2 hours
  // does not.
  last.met = last.value >= t.lastDecorationAfterHours;
  r.figures.push_back(last);

  // A tutorial train or one called when all was sold also breaks a streak, since its flag is
  // false. The strict comparison keeps the earliest of equal streaks: trains 4 to 6 and later 9 to
  // 11 give longest 3 and longestEnd 6, reported as "trains 4 to 6".
  int streak = 0, longest = 0, longestEnd = 0;
  for (const BalanceReport::Train& train : r.trains) {
    streak = train.nothingAffordable ? streak + 1 : 0;
    if (streak > longest) {
      longest = streak;
      longestEnd = train.number;
    }
  }
  BalanceFigure dry{.name = "most_trains_with_nothing_affordable", .value = static_cast<double>(longest), .unit = "trains",
                    .target = fmt::format("<= {} trains", t.mostTrainsWithNothingAffordable)};
  dry.met = longest <= t.mostTrainsWithNothingAffordable;
  dry.note = longest > 0 ? fmt::format("trains {} to {}", longestEnd - longest + 1, longestEnd) : "something to buy after every train";
  r.figures.push_back(dry);

  BalanceFigure games{.name = "every_minigame_played", .unit = "h",
                      .target = fmt::format("<= {:g} h", t.everyMinigamePlayedByHours)};
  // One unplayed minigame is enough to leave the value NaN and the target missed; the note then
  // names the unplayed ones instead of the latest.
  std::vector<std::string> never;
  double latest = 0;
  std::string latestName;
  for (const BalanceReport::Minigame& m : r.minigames) {
    if (std::isnan(m.firstPlayedAt)) never.push_back(m.scene);
    else if (m.firstPlayedAt >= latest) {
      // The comparison allows equality so that a first play at time 0 still sets a name; on a tie
      // the later entry in the list wins.
      latest = m.firstPlayedAt;
      latestName = m.scene;
    }
  }
  if (never.empty()) {
    games.value = latest / 3600;
    games.met = games.value <= t.everyMinigamePlayedByHours;
    games.note = fmt::format("all {} played; the last first played: {}", r.minigames.size(), latestName);
  } else {
    games.note = fmt::format("never played: {}", fmt::join(never, ", "));
  }
  r.figures.push_back(games);

  BalanceFigure level{.name = "train_level_reached", .value = static_cast<double>(levelReached), .unit = "",
                      .target = fmt::format(">= {}", t.topTrainLevel)};
  level.met = levelReached >= t.topTrainLevel;
  // The level comes from the autoplay report, while the note needs a logged purchase of that
  // level, matched by its text form. A level reached without such a purchase leaves the note
  // empty.
  for (const BalanceEvent& e : r.purchases)
    if (e.kind == Kind::TrainUpgrade && e.item == std::to_string(levelReached))
      level.note = fmt::format("level {} at {:.2f} h", levelReached, e.time / 3600);
  r.figures.push_back(level);
}

}  // namespace

std::string BalanceFigure::Line() const {
  // Four significant digits, without trailing zeros: 11.3 stays "11.3" and 3.14159 becomes
  // "3.142".
  const std::string shown = std::isnan(value) ? "never" : fmt::format("{:.4g}", value);
  return fmt::format("{}: {}{}{} (target: {}){}", name, shown, unit.empty() ? "" : " ", unit, target,
                     note.empty() ? "" : " [" + note + "]");
}

// True for an empty list, so the answer means something only once MakeBalanceReport has filled the
// figures.
bool BalanceReport::AllMet() const {
  return std::all_of(figures.begin(), figures.end(), [](const BalanceFigure& f) { return f.met; });
}

std::string BalanceReport::Lines() const {
  std::string out;
  for (const BalanceFigure& f : figures) out += f.Line() + "\n";
  for (const BalanceFigure& f : figures)
    if (!f.met) out += "missed: " + f.name + "\n";
  return out;
}

BalanceReport MakeBalanceReport(const BalanceLog& log, const AutoplayReport& autoplay, const BalanceTargets& targets,
                                float mistakeRate) {
  BalanceReport r;
  r.mistakeRate = mistakeRate;
  r.targets = targets;
  r.playSeconds = log.Now();
  r.ticketWaitSeconds = autoplay.ticket_wait_seconds;
  r.purse = log.purse();
  r.purchases = log.events();
  r.offers = log.offers();
  r.coins = autoplay.coins;
  r.gems = autoplay.gems;
  // The comparison adds 1 for a decoration and 0 for any other kind.
  for (const BalanceEvent& e : r.purchases) r.decorationsBought += e.kind == Kind::Decoration;

  // A train bought nothing after it while something was left: nothing it brought was enough.
  size_t owned = static_cast<size_t>(log.ownedAtStart());
  // Walks the purchases once alongside the trains, which works because both are in time order. A
  // purchase with trainsCalled 3 was made after train 3 was called, so it counts as owned for
  // train 4 but not yet for train 3.
  size_t event = 0;
  for (const BalanceTrain& t : log.trains()) {
    while (event < r.purchases.size() && r.purchases[event].trainsCalled < t.number) ++event, ++owned;
    BalanceReport::Train train;
    // Copies the logged part only; the two flags of the derived type are set next.
    static_cast<BalanceTrain&>(train) = t;
    // With 10 offers, 2 owned at the start and 8 purchases before the call, the train is sold out,
    // and buying nothing after it is not held against the pacing.
    train.soldOut = owned >= r.offers.size();
    train.nothingAffordable = !t.tutorial && t.purchasesAfter == 0 && !train.soldOut;
    r.trains.push_back(train);
  }

  // The map is keyed by level, so incomeByLevel comes out in ascending order and lists only levels
  // at which a train was called.
  std::map<int32_t, BalanceReport::LevelIncome> levels;
  for (const BalanceReport::Train& t : r.trains) {
    BalanceReport::LevelIncome& l = levels[t.level];
    l.level = t.level;
    // The first train seeds the minimum, or the initial 0 would always win; the maximum can start
    // from 0 because credited coins are never negative.
    l.minCoins = l.trains == 0 ? t.coins : std::min(l.minCoins, t.coins);
    l.maxCoins = std::max(l.maxCoins, t.coins);
    // Holds the sum until the loop below divides it. Trains of 120, 80 and 100 coins end as
    // minimum 80, maximum 120 and mean 100. An entry exists only once a train was added, so the
    // divisor is at least 1.
    l.meanCoins += t.coins;
    ++l.trains;
  }
  for (auto& [level, l] : levels) {
    l.meanCoins /= l.trains;
    r.incomeByLevel.push_back(l);
  }

  // Goes through the shipped minigames rather than those played, so an unvisited one still gets a
  // row, with zero counts and NaN for its first play. The figure on minigames relies on this to
  // find the unplayed ones.
  for (const MinigameRegistration& m : ShippedMinigames().all()) {
    BalanceReport::Minigame g;
    g.scene = m.scene;
    if (auto it = log.sceneShop().find(m.scene); it != log.sceneShop().end()) g.shop = it->second;
    if (auto it = autoplay.minigames.find(m.scene); it != autoplay.minigames.end()) {
      g.played = it->second.played;
      g.won = it->second.won;
      g.lost = it->second.lost;
    }
    if (auto it = log.unlockedAt().find(m.scene); it != log.unlockedAt().end()) g.unlockedAt = it->second;
    if (auto it = log.firstPlayed().find(m.scene); it != log.firstPlayed().end()) g.firstPlayedAt = it->second;
    r.minigames.push_back(g);
  }

  // Shopping moments with trains between them: the stretches in which nothing was affordable.
  double lastAt = 0;
  // The first stretch is measured from time 0 with no trains called.
  int lastTrains = 0;
  for (const BalanceEvent& e : r.purchases) {
    // A tutorial purchase neither ends a stretch nor starts one.
    if (e.tutorial) continue;
    // Purchases between the same two calls share a train count and add no stretch. One at 600
    // seconds after 3 trains and the next at 1500 seconds after 8 trains give a stretch from 600
    // to 1500 with 5 trains.
    if (e.trainsCalled > lastTrains) r.dry.push_back({lastAt, e.time, e.trainsCalled - lastTrains});
    lastAt = e.time;
    lastTrains = e.trainsCalled;
  }
  const int called = static_cast<int>(r.trains.size());
  // A stretch still open when the run ends is closed at the end of play, but only if something was
  // left to buy. Tutorial purchases count here, as they too reduce what is left.
  if (called > lastTrains && static_cast<size_t>(log.ownedAtStart()) + r.purchases.size() < r.offers.size())
    r.dry.push_back({lastAt, r.playSeconds, called - lastTrains});

  AddFigures(r, autoplay.train_level);
  return r;
}

std::string BalanceReport::ToJson() const {
  using json = nlohmann::ordered_json;
  // The ordered type writes keys in the order they are assigned here, which keeps the files of two
  // runs easy to compare.
  json j;
  j["mistake_rate"] = Number(mistakeRate);
  j["play_hours"] = Number(playSeconds, 3600);
  j["ticket_wait_hours"] = Number(ticketWaitSeconds, 3600);
  j["trains"] = trains.size();
  json figs = json::array();
  for (const BalanceFigure& f : figures)
    figs.push_back({{"name", f.name}, {"value", Number(f.value)}, {"unit", f.unit}, {"target", f.target}, {"met", f.met},
                    {"note", f.note}});
  j["figures"] = figs;
  j["all_met"] = AllMet();
  j["coins"] = coins;
  j["gems"] = gems;
  j["decorations_bought"] = decorationsBought;
  // A hire during the tutorial adds nothing to the gems spent, though its entry below still shows
  // the price. Other tutorial purchases count in full.
  int32_t coinsSpent = 0, gemsSpent = 0;
  json bought = json::array();
  for (const BalanceEvent& e : purchases) {
    (e.kind == Kind::Hire ? gemsSpent : coinsSpent) += e.tutorial && e.kind == Kind::Hire ? 0 : e.price;
    json p = {{"kind", KindName(e.kind)}, {"minutes", Number(e.time, 60)}, {"after_trains", e.trainsCalled}, {"shop", e.shop},
              {"item", e.item}, {"price", e.price}, {"currency", e.kind == Kind::Hire ? "gems" : "coins"}};
    // The price measured in trains: 900 coins after trains that brought 250, 300 and 350 gives 3.
    // The floor of 1 avoids dividing by zero when there was no income yet. Hires are paid in gems,
    // so coin income says nothing about them and the key is left out.
    if (e.kind != Kind::Hire) p["trains_of_income"] = Number(e.price / std::max(1.0, RecentIncome(trains, e.trainsCalled)));
    // This key and "unlocks" are written only when they apply, so a reader must take a missing one
    // as false or empty.
    if (e.tutorial) p["tutorial"] = true;
    if (!e.unlocked.empty()) p["unlocks"] = e.unlocked;
    bought.push_back(p);
  }
  j["coins_spent"] = coinsSpent;
  j["gems_spent"] = gemsSpent;
  j["purchases"] = bought;
  json offered = json::array();
  for (const BalanceLog::Offer& o : offers)
    offered.push_back({{"kind", KindName(o.kind)}, {"shop", o.shop}, {"item", o.item}, {"price", o.price}});
  j["offers"] = offered;
  json perTrain = json::array();
  for (const Train& t : trains)
    perTrain.push_back({{"train", t.number}, {"level", t.level}, {"called_minutes", Number(t.calledAt, 60)}, {"coins", t.coins},
                        {"gems", t.gems}, {"purchases_after", t.purchasesAfter}, {"nothing_affordable", t.nothingAffordable}, {"sold_out", t.soldOut},
                        {"tutorial", t.tutorial}});
  j["per_train"] = perTrain;
  json income = json::array();
  for (const LevelIncome& l : incomeByLevel)
    income.push_back({{"level", l.level}, {"trains", l.trains}, {"mean_coins", Number(l.meanCoins)}, {"min_coins", l.minCoins},
                      {"max_coins", l.maxCoins}});
  j["coins_per_train_by_level"] = income;
  json games = json::array();
  for (const Minigame& m : minigames)
    games.push_back({{"scene", m.scene}, {"shop", m.shop}, {"played", m.played}, {"won", m.won}, {"lost", m.lost},
                     {"win_rate", Number(m.WinRate())}, {"unlocked_minutes", Number(m.unlockedAt, 60)},
                     {"first_played_minutes", Number(m.firstPlayedAt, 60)}});
  j["minigames"] = games;
  double dryTotal = 0, dryLongest = 0;
  json stretches = json::array();
  // The total and the longest are summed from unrounded seconds, so they can differ slightly from
  // sums of the rounded minutes in the list.
  for (const Dry& d : dry) {
    dryTotal += d.to - d.from;
    dryLongest = std::max(dryLongest, d.to - d.from);
    stretches.push_back({{"from_minutes", Number(d.from, 60)}, {"to_minutes", Number(d.to, 60)}, {"trains", d.trains}});
  }
  j["nothing_affordable"] = {{"minutes", Number(dryTotal, 60)}, {"longest_minutes", Number(dryLongest, 60)},
                             {"stretches", stretches}};
  json samples = json::array();
  // Each sample is a bare array in the order given by "columns", which keeps a long purse history
  // compact. A change to one order has to be made in the other too.
  for (const PurseSample& s : purse) samples.push_back({Number(s.time, 60), s.coins, s.gems});
  j["purse"] = {{"columns", {"minutes", "coins", "gems"}}, {"samples", samples}};
  return j.dump(2);
}

}  // namespace ws
