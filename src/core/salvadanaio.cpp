/*
 * Keeps a coin total for the current train and pays it out through an end-of-train panel. Methods
 * that change the total also rewrite its text, which the summary copies. Showing the panel stops
 * the camera, and both panel payouts end in CloseSummary, which frees it.
 */
#include "core/salvadanaio.h"

#include <algorithm>
#include <string>

#include "camera_ui/camera_system.h"
#include "core/amounts.h"
#include "core/economy_manager.h"
#include "platform/objects/game_object.h"
#include "platform/ui/ui_text.h"

namespace ws {

void Salvadanaio::Start() { RefreshText(); }

void Salvadanaio::AggiungiGuadagno(int amount) {
  Guadagno = SaturatingAdd(Guadagno, amount);
  RefreshText();
}

void Salvadanaio::RimuoviGuadagno(int amount) {
  // With 30 in the bank, taking 50 gives -20, which is raised to 0.
  Guadagno = std::max(SaturatingSubtract(Guadagno, amount), 0);
  RefreshText();
}

void Salvadanaio::ResetSalvadanaio() {
  Guadagno = 0;
  RefreshText();
}

void Salvadanaio::MostraGuadagnoFinal() { StartRoutine(ShowSummary()); }

void Salvadanaio::AutoCollectRemainingCoins() {
  if (OnCollectRemainingCoins.HasSubscribers()) OnCollectRemainingCoins.Raise();
}

Routine Salvadanaio::ShowSummary() {
  AutoCollectRemainingCoins();
  // The pick-ups were asked first; this pause gives them time to pay in before the total is
  // tested.
  co_await WaitSeconds(_waitTime);
  if (Guadagno <= 0) co_return;
  if (CameraSystem* camera = CameraSystem::Instance) camera->CameraCanMove = false;
  if (Text* panelText = FinalGuadagnoText.get(); panelText && GuadagnoText) panelText->text = GuadagnoText->text;
  if (GameObject* panel = GuadagnoFinalUI.get()) panel->SetActive(true);
}

void Salvadanaio::AddCoinToEconomyManager() {
  if (EconomyManager* economy = EconomyManager::Instance) economy->AddCoins(Guadagno);
}

void Salvadanaio::CollectGuadagno() {
  // Paid before CloseSummary, which zeroes the total.
  AddCoinToEconomyManager();
  CloseSummary();
}

void Salvadanaio::GiveDoubleGuadagnoAdReward() {
  // Widened to 64 bits before doubling, so 1,500,000,000 becomes 3,000,000,000 and is clamped to
  // 2,147,483,647 rather than overflowing.
  if (EconomyManager* economy = EconomyManager::Instance) economy->AddCoins(ClampToInt32(int64_t{Guadagno} * 2));
  CloseSummary();
}

void Salvadanaio::CloseSummary() {
  ResetSalvadanaio();
  if (GameObject* panel = GuadagnoFinalUI.get()) panel->SetActive(false);
  if (CameraSystem* camera = CameraSystem::Instance) camera->CameraCanMove = true;
}

void Salvadanaio::RefreshText() {
  if (Text* text = GuadagnoText.get()) text->text = std::to_string(Guadagno);
}

}  // namespace ws
