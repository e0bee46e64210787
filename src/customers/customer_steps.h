// The two steps the customer tasks share: wandering to a random wander point, and arriving at
// the boarding point of the train.
#pragma once

#include "platform/base/math.h"

namespace ws {

class Customer;
class GameObject;
class PathAgent;

/// Shows or hides a part of the customer's display; an absent part is skipped.
void SetShown(GameObject* part, bool shown);

/// Once the agent has no walk in progress, heads for a random wander point at once.
void WanderStep(PathAgent& agent);

/// Entry 0 of the station's points, where returning customers board.
Vector3 BoardingPoint();

/// True once the customer is within 0.5 of the boarding point; the first time, the station's
/// customer count drops by one and the customer's ID leaves the station's list.
bool ArrivalStep(Customer& customer);

}  // namespace ws
