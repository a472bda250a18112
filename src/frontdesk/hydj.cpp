// (interface placeholder: replaced by the check-in)
#include "frontdesk/hydj.h"

namespace yoga {
void CheckInButton() {}
bool UnattendedCheckIn() { return true; }
void DeleteVisit() {}
}  // namespace yoga
