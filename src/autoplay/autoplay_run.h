// AutoplayRun: one run of the bot over N trains, as the autoplay mode and the benchmarks drive
// it: after each frame the bot's turn, then the run's books (what each hundred trains cost in
// wall time, played and waited apart) and its limits. Out of tickets, the bot asks for long
// frames, so the wait for the next ticket passes quickly in simulated time; the clock follows
// simulated time, and the limit on the run counts play only.
//
//   AutoplayRun run(engine, trains, seed);
//   do engine.Step(run.FrameSeconds()); while (run.AfterFrame());
//   AutoplayReport& report = run.Finish();   // run.Failure() says why it fell short
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "autoplay/autoplay_bot.h"

namespace ws {

class Engine;

class AutoplayRun {
 public:
  /// What a stretch of trains (a hundred, or the last ones) cost.
  struct Stretch {
    int firstTrain = 0;
    int lastTrain = 0;
    double playSimSeconds = 0;   ///< simulated seconds played (the waits for tickets left out)
    double playWallSeconds = 0;  ///< wall time of the frames played, the bot's turns included
    double botWallSeconds = 0;   ///< of that, in the bot's turns
    double waitWallSeconds = 0;  ///< wall time of the frames spent waiting for tickets
    double waitSimSeconds = 0;   ///< simulated seconds of those waits
    int ticketWaits = 0;
    double peakMb = 0;  ///< resident memory, the most seen in the stretch
    /// "autoplay: trains 101-200: …" for standard output.
    std::string Line() const;
  };

  /// Play time allowed, simulated seconds: far more than any N trains need.
  static double PlayLimit(int trains) { return 600.0 + 400.0 * trains; }
  /// Simulated seconds of play without a gesture after which the bot is stuck.
  static constexpr double kStuckSeconds = 900;

  AutoplayRun(Engine& engine, int trains, uint32_t seed);

  AutoplayBot& bot() { return bot_; }
  /// The length of the next frame, as the bot asks for it (seconds of game time).
  float FrameSeconds() const { return bot_.FrameSeconds(); }
  /// After each frame: the bot's turn and the run's books. False once the run is over, every
  /// train played or stopped at a limit (Failure says which).
  bool AfterFrame();
  /// Called with each hundred trains as they complete, and with the rest at Finish.
  std::function<void(const Stretch&)> onStretch;
  /// Closes the books and fills the report (wall seconds included).
  AutoplayReport& Finish();
  /// Why the run fell short, in one line; empty when every train was played and every
  /// invariant held.
  std::string Failure() const;

  /// Simulated seconds of the run, and of it those played (the waits for tickets left out).
  double simSeconds() const;
  double playSeconds() const { return simSeconds() - bot_.report().ticket_wait_seconds; }
  double wallSeconds() const;
  /// Wall seconds spent in the bot's turns over the whole run.
  double botWallSeconds() const { return botWall_; }

 private:
  using SteadyClock = std::chrono::steady_clock;
  void CloseStretch();

  Engine& engine_;
  int trains_;
  AutoplayBot bot_;
  double startSim_ = 0;
  SteadyClock::time_point start_;
  SteadyClock::time_point lastFrame_;
  bool frameWasWait_ = false;
  double botWall_ = 0;
  uint64_t frames_ = 0;
  std::string stopped_;  // the limit the run stopped at
  Stretch stretch_;
  bool finished_ = false;
};

}  // namespace ws
