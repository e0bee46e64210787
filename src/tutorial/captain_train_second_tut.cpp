/*
 * Has the conductor drop the first rewards once, then waits for stage 2.
 */
#include "tutorial/captain_train_second_tut.h"

#include "tutorial/train_conductor.h"
#include "tutorial/tutorial_steps.h"

namespace ws {

void CaptainTrainSecondTut::OnStart() {
  if (Conductor) Conductor->InstantiateFirstRewards();
}

TaskStatus CaptainTrainSecondTut::OnUpdate() { return UntilTutorialLevel(2); }

}  // namespace ws
