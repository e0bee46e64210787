// BalanceReport: how one bot run's economy paced, made from its BalanceLog and its autoplay
// report: the purse over play time, every purchase, hire and train upgrade with its moment,
// the coins each train brought by train level, each minigame's win rate and first visit, and
// the stretches in which nothing on offer was affordable; and the pacing figures, each against
// its target from the content file. Written as balance.json; the front end draws its pictures.
//
// A train "with nothing affordable" is one after which the bot bought nothing before it called
// the next train: the bot buys whatever it can pay for before it calls one.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "autoplay/balance_log.h"

namespace ws {

struct AutoplayReport;

/// The pacing the content asks for (its "pacing" section).
struct BalanceTargets {
  double firstHireAfterMinutes = 8;
  double firstHireByMinutes = 15;
  double lastDecorationAfterHours = 3;
  int mostTrainsWithNothingAffordable = 6;
  double everyMinigamePlayedByHours = 3;
  /// The train level every player should reach.
  int32_t topTrainLevel = 4;
};

/// One pacing figure: "first_hire: 11.3 min (target: 8 to 15 min)".
struct BalanceFigure {
  std::string name;
  double value = std::numeric_limits<double>::quiet_NaN();  ///< NaN: it never happened
  std::string unit;
  std::string target;
  bool met = false;
  std::string note;  ///< what the value stands for, in words
  std::string Line() const;
};

struct BalanceReport {
  struct Train : BalanceTrain {
    bool nothingAffordable = false;  ///< bought nothing after it, with something left to buy
    bool soldOut = false;            ///< everything on offer was owned when it was called
  };
  struct LevelIncome {
    int32_t level = 0;
    int trains = 0;
    double meanCoins = 0;
    int32_t minCoins = 0, maxCoins = 0;
  };
  struct Minigame {
    std::string scene, shop;
    int played = 0, won = 0, lost = 0;
    double unlockedAt = std::numeric_limits<double>::quiet_NaN();
    double firstPlayedAt = std::numeric_limits<double>::quiet_NaN();
    double WinRate() const { return won + lost > 0 ? static_cast<double>(won) / (won + lost) : 0; }
  };
  /// A stretch of play between two shopping moments with at least one train between them.
  struct Dry {
    double from = 0, to = 0;  ///< play seconds: the purchase before, the purchase that ended it
    int trains = 0;           ///< trains called in between
  };

  float mistakeRate = 0;
  double playSeconds = 0;
  double ticketWaitSeconds = 0;  ///< of the play time, waiting for tickets
  BalanceTargets targets;
  std::vector<BalanceFigure> figures;
  std::vector<PurseSample> purse;
  std::vector<BalanceEvent> purchases;
  std::vector<Train> trains;
  std::vector<LevelIncome> incomeByLevel;
  std::vector<Minigame> minigames;
  std::vector<Dry> dry;
  std::vector<BalanceLog::Offer> offers;
  int decorationsBought = 0;
  int32_t coins = 0, gems = 0;  ///< the purse at the end

  bool AllMet() const;
  /// The figure lines, then "missed: NAME" for each target missed.
  std::string Lines() const;
  std::string ToJson() const;
};

BalanceReport MakeBalanceReport(const BalanceLog& log, const AutoplayReport& autoplay, const BalanceTargets& targets,
                                float mistakeRate);

}  // namespace ws
