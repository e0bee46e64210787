// What the tutorial customer's two walks back share: the arrival at the train door, which
// finishes the tutorial train's business, and the end of the tutorial itself.
#pragma once

namespace ws {

class Customer;

/// True once the customer is within 0.5 of the boarding point; the tutorial train may go then.
/// The station's counters are left alone: this customer was never counted on the station.
bool TutorialCustomerArrived(const Customer& customer);

/// The tutorial is done: the flag (saved with the next auto-save), the station's controls back,
/// the first ordinary train next, the overlay away; the customer boards.
void FinishTutorial(Customer& customer);

}  // namespace ws
