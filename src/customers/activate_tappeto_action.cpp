/*
 * Turns on three optional scene objects when the task starts; a null one is skipped.
 */
#include "customers/activate_tappeto_action.h"

#include "customers/customer_steps.h"

namespace ws {

void ActivateTappetoAction::OnStart() {
  SetShown(ParticlePuff, true);
  SetShown(CestoObject, true);
  SetShown(TappetoObject, true);
}

}  // namespace ws
