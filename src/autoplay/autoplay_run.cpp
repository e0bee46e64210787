/*
 * Drives the bot for a whole run and decides when to stop. Each AfterFrame lets the bot act, books
 * the frame's time as play or as waiting for a ticket, and then tests for the end. The figures
 * gather in a stretch of up to a hundred or so trains, handed to onStretch and started afresh.
 * Finish closes the last stretch and completes the report, and Failure then turns the outcome into
 * a message.
 */
#include "autoplay/autoplay_run.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "core/ticket_manager.h"
#include "platform/objects/engine.h"

namespace ws {
namespace {

// A wait for one ticket longer than two regeneration periods means tickets stopped coming.
constexpr double kLongestTicketWait = 2.0 * TicketManager::kMinutesPerTicket * 60;

// Resident memory now, from /proc/self/statm (pages); 0 where that cannot be read.
double ResidentMb() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long size = 0, resident = 0;
  const bool ok = std::fscanf(f, "%lu %lu", &size, &resident) == 2;
  std::fclose(f);
  // The second number of statm is the resident size in pages: 25600 pages of 4096 bytes are 100
  // MB.
  return ok ? static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

std::string AutoplayRun::Stretch::Line() const {
  // At least 1, because the time per train is divided by it.
  const int trains = std::max(1, lastTrain - firstTrain + 1);
  return fmt::format(
      "autoplay: trains {}-{}: {:.2f} s of play ({:.1f} ms a train, {:.0f}x real time, {:.0f} % of it the bot's), {:.2f} s "
      "waiting for {} tickets ({:.0f} s simulated); peak memory {:.1f} MB\n",
      firstTrain, lastTrain, playWallSeconds, 1000.0 * playWallSeconds / trains,
      playWallSeconds > 0 ? playSimSeconds / playWallSeconds : 0.0,
      playWallSeconds > 0 ? 100.0 * botWallSeconds / playWallSeconds : 0.0, waitWallSeconds, ticketWaits, waitSimSeconds,
      peakMb);
}

AutoplayRun::AutoplayRun(Engine& engine, int trains, uint32_t seed)
    : engine_(engine), trains_(trains), bot_(engine, trains, seed), startSim_(engine.time().unscaledTime),
      start_(SteadyClock::now()), lastFrame_(start_) {
  stretch_.firstTrain = 1;
}

double AutoplayRun::simSeconds() const { return engine_.time().unscaledTime - startSim_; }

double AutoplayRun::wallSeconds() const { return Seconds(SteadyClock::now() - start_); }

bool AutoplayRun::AfterFrame() {
  // Taken before the bot acts, so the time up to now is the bot's share. The whole frame is
  // measured from the end of the previous call and so takes in the engine's step as well.
  const SteadyClock::time_point stepped = SteadyClock::now();
  const int waitsBefore = bot_.report().ticket_waits;
  const double waitedBefore = bot_.report().ticket_wait_seconds;
  bot_.AfterFrame();
  const SteadyClock::time_point now = SteadyClock::now();
  const double frame = Seconds(now - lastFrame_);
  lastFrame_ = now;
  // Set at the end of the previous call, so the frame is booked by the state that chose its
  // length, not by what the bot has just decided.
  if (frameWasWait_) {
    stretch_.waitWallSeconds += frame;
  } else {
    stretch_.playSimSeconds += engine_.time().unscaledDeltaTime;
    stretch_.playWallSeconds += frame;
    stretch_.botWallSeconds += Seconds(now - stepped);
  }
  botWall_ += Seconds(now - stepped);
  // The bot's report only holds totals for the run, so the difference across the call gives this
  // stretch its part.
  stretch_.waitSimSeconds += bot_.report().ticket_wait_seconds - waitedBefore;
  stretch_.ticketWaits += bot_.report().ticket_waits - waitsBefore;
  frameWasWait_ = bot_.waitingForTicket();
  // Every ten seconds of frames: reading /proc costs more than a quiet frame.
  if (++frames_ % 600 == 0) stretch_.peakMb = std::max(stretch_.peakMb, ResidentMb());
  // A stretch that begins at train 1 closes when 100 are completed, and the next begins at 101.
  if (bot_.report().trains_completed >= stretch_.firstTrain + 99) CloseStretch();

  // Tested before the limits, so a run that finishes on its last allowed frame is not also marked
  // as stopped.
  if (bot_.Done()) return false;
  if (playSeconds() >= PlayLimit(trains_))
    stopped_ = fmt::format("the time limit of {:.0f} s of play ran out", PlayLimit(trains_));
  else if (bot_.secondsSinceGesture() > kStuckSeconds)
    stopped_ = fmt::format("the bot found nothing to do for {:.0f} s of play", kStuckSeconds);
  else if (bot_.ticketWaitSeconds() > kLongestTicketWait)
    stopped_ = fmt::format("no ticket came in {:.0f} s of waiting", kLongestTicketWait);
  return stopped_.empty();
}

// The listener gets the figures before they are cleared. The next stretch begins one past the
// trains completed, so no train falls in two.
void AutoplayRun::CloseStretch() {
  stretch_.lastTrain = bot_.report().trains_completed;
  stretch_.peakMb = std::max(stretch_.peakMb, ResidentMb());
  if (onStretch) onStretch(stretch_);
  stretch_ = {};
  stretch_.firstTrain = bot_.report().trains_completed + 1;
}

AutoplayReport& AutoplayRun::Finish() {
  AutoplayReport& report = bot_.Finish();
  report.wall_seconds = wallSeconds();
  // Reports a part stretch, such as trains 101 to 140, but nothing when no train was completed
  // since the last one. finished_ keeps a repeated call from closing another.
  if (!finished_ && bot_.report().trains_completed >= stretch_.firstTrain) CloseStretch();
  finished_ = true;
  return report;
}

// An empty string means success. Missing trains are reported first, then an unfinished tutorial,
// then broken invariants, so only the first of these appears.
std::string AutoplayRun::Failure() const {
  const AutoplayReport& r = bot_.report();
  if (r.trains_completed < trains_) {
    const std::string why = stopped_.empty() ? "the run was stopped (--frames, --seconds, a signal or a quit)" : stopped_;
    return fmt::format("{} after {} of {} trains ({:.0f} s of play, {:.0f} s waiting for tickets); the bot was waiting for {}",
                       why, r.trains_completed, trains_, playSeconds(), r.ticket_wait_seconds, bot_.waitingFor());
  }
  // A new save's run plays the captain's tutorial before its trains.
  if (!r.tutorial_done) return "the captain's tutorial did not end";
  if (!r.invariant_violations.empty())
    return fmt::format("{} invariants broken, the first at {}", r.invariant_violations.size(), r.invariant_violations.front());
  return {};
}

}  // namespace ws
