// Salvadanaio: the piggy bank of the train at the station. Tapped coin pick-ups pay into it,
// angry customers take from it, and when the train leaves the remaining pick-ups pay in by
// themselves before the end-of-train summary offers the total for collection. Not saved.
#pragma once

#include <cstdint>

#include "platform/base/event.h"
#include "platform/base/singleton.h"
#include "platform/objects/object.h"
#include "platform/time/routine.h"

namespace ws {

class GameObject;
class Text;

class Salvadanaio : public Singleton<Salvadanaio> {
 public:
  /// Coins gathered from the current train; a subtraction never leaves it below zero.
  int32_t Guadagno = 0;
  /// Shows Guadagno.
  Ref<Text> GuadagnoText;
  /// The end-of-train summary panel.
  Ref<GameObject> GuadagnoFinalUI;
  /// The amount on the summary panel.
  Ref<Text> FinalGuadagnoText;
  /// Asks every enabled coin pick-up to collect itself at once.
  static inline Event<> OnCollectRemainingCoins;

  /// A coin pick-up pays in.
  void AggiungiGuadagno(int amount);
  /// An angry customer takes coins out, never below zero.
  void RimuoviGuadagno(int amount);
  void ResetSalvadanaio();
  /// Starts the end-of-train summary: the remaining pick-ups pay in, and a moment later the
  /// panel shows the total when there is one.
  void MostraGuadagnoFinal();
  void AutoCollectRemainingCoins();
  /// The bank goes into the coins; the bank itself is left as it is.
  void AddCoinToEconomyManager();
  /// The panel's collect control: the bank into the coins (AddCoinToEconomyManager), then, as
  /// after the double reward, the bank emptied, the panel closed and the camera freed.
  void CollectGuadagno();
  /// After the double-earnings advertisement: twice the bank into the coins, the bank emptied,
  /// the panel closed and the camera freed.
  void GiveDoubleGuadagnoAdReward();

  void Start() override;

 private:
  Routine ShowSummary();
  /// Empties the bank, closes the panel and frees the camera.
  void CloseSummary();
  void RefreshText();

  /// Pause between the auto-collection and the summary, in seconds.
  float _waitTime = 0.3f;
};

}  // namespace ws
