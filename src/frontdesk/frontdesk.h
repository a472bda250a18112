#pragma once
// What the other windows may ask of the front desk: the member shown, showing
// or clearing one, following a member another window changed, writing one
// value back after a save, and rebinding one of the member's grids. The main
// window implements it; a window reaches the desk only through frontDesk(),
// never through the desk's controls.

#include <QString>

class QWidget;

namespace yoga {
class Row;

// The member panel's values, Label25 .. Label43.
enum class PanelField {
    Card = 25, Name, Type, State, Visits, Balance, Points, Remaining, Opened, Expiry,
    TimeWindow, LastVisit, Coach, Consultant, Locker, LockerExpiry, Mobile, Phone, Hint
};

// The member's records, DBGrid1 .. DBGrid8.
enum class MemberGrid { Visits = 1, Consumption, Payments, Reminders, Exchanges, CoachingPackages, Lessons, Leaves };

class FrontDesk {
public:
    virtual ~FrontDesk() = default;

    // The window boxes shown for the desk belong to.
    virtual QWidget *window() = 0;

    // The value a label shows; empty when no member is shown.
    virtual QString shown(PanelField field) const = 0;
    QString shownCard() const { return shown(PanelField::Card); }
    bool memberShown() const { return !shownCard().isEmpty(); }
    // "请首先选择会员！" when no member is shown; true when one is.
    virtual bool requireMember() = 0;

    // Fills the panel with a member (nobody when the card does not exist).
    virtual void showMember(const QString &card) = 0;
    virtual void clearMember() = 0;
    // After another window changed a member: the panel follows when it shows him.
    virtual void memberChanged(const QString &card) = 0;
    virtual void memberRenamed(const QString &oldCard, const QString &newCard) = 0;
    virtual void memberRemoved(const QString &card) = 0;

    // One value written back where a window's save changes it and a reload
    // would show something else.
    virtual void writeBack(PanelField field, const QString &text) = 0;
    // Reopens one of the member's grids on the member shown.
    virtual void refreshGrid(MemberGrid grid) = 0;
    // The row selected in one of the member's grids, or nullptr.
    virtual const Row *currentRecord(MemberGrid grid) const = 0;

    // 其它设置's unattended check-in, and the hint of the card entry that tells it.
    virtual void setUnattendedMode(bool on) = 0;
    // The caption and status bar: the club's name, the operator.
    virtual void showClub(const QString &clubName) = 0;
    virtual void showOperator(const QString &operatorName) = 0;
};

// The desk of the program; before the main window exists, one that shows nobody.
FrontDesk &frontDesk();
void setFrontDesk(FrontDesk *desk);

}  // namespace yoga
