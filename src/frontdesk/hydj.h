#pragma once
// Check-in from the front desk: the confirmed path, the unattended path and
// deleting a visit. They work on the member shown in mainForm's panel.

namespace yoga {

// BitBtn5 "健身登记".
void CheckInButton();
// Enter in Edit1 in unattended mode, after the panel was loaded. False when
// the check-in was refused (the card number stays in Edit1).
bool UnattendedCheckIn();
// N42 "删除登记" on the visit list.
void DeleteVisit();

}  // namespace yoga
