// TicketManager: the tickets that call trains. One regenerates every 30 minutes of real time up
// to the maximum, also for the time the game was closed, and the station interface shows the
// count, a countdown to the next ticket and a progress bar. Regeneration runs only once the
// captain tutorial is done.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/event.h"
#include "platform/base/singleton.h"
#include "platform/objects/object.h"
#include "platform/save/saved_property.h"
#include "platform/time/clock.h"

namespace ws {

class Slider;
class Text;

class TicketManager : public Singleton<TicketManager, DuplicatePolicy::RemoveObject>, public Saveable {
 public:
  /// A regeneration period.
  static constexpr int kMinutesPerTicket = 30;

  /// Shows CurrentTickets.
  Ref<Text> TicketText;
  /// The countdown to the next ticket; hidden at the maximum and while the tutorial runs.
  Ref<Text> TimerText;
  /// How much of the current period has passed, 0–1.
  Ref<Slider> progressBar;

 private:
  /// The most tickets that regeneration and catch-up reach. Saved.
  int32_t MaxTickets = 20;

 public:
  /// Tickets owned. Saved.
  int32_t CurrentTickets = 0;

 private:
  /// When the next ticket is generated. Saved.
  DateTime nextEnergyTime;

 public:
  /// The moment the start-up catch-up counts from; set only when the application quits. Saved.
  DateTime lastPauseTime;
  /// A ticket is being spent: the active call-a-train handler calls the train.
  Event<> OnPurchaseTicketSuccess;
  /// A ticket was asked for with none left.
  Event<> OnPurchaseTicketFailure;

  /// Spends one ticket: raises the success event first, then lowers the count and saves; with
  /// none left raises the failure event and spends and saves nothing.
  void UseTicket();
  /// Rewards: no cap, no auto-save.
  void AddTickets(int amount);
  /// The tutorial empties the tickets; an auto-save follows.
  void RemoveAllTickets();
  /// Re-shows the count text if hidden and writes the count into it.
  void UpdateTicket();

  int32_t GetMaxTickets() const { return MaxTickets; }
  DateTime GetNextEnergyTime() const { return nextEnergyTime; }
  /// "{minutes} : {seconds}" of the time left until the next ticket, each at least two digits.
  std::string CountdownText() const;
  /// The progress bar's value: 1 at the maximum, else the share of the period that has passed.
  float ProgressValue() const;

  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  std::string_view SaveName() const override { return "TicketManager"; }
  void DeclareSaved(SaveSchema& schema) override;

 private:
  bool TutorialDone() const;
  void CatchUp();
  /// After the catch-up: saved times still ahead of the clock are brought back to it.
  void BringBackFutureTimes();
  void RefreshCountdown();
  void RefreshProgressBar();
  Vector2 BarWorldPoint() const;
};

}  // namespace ws
