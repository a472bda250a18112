/*
 * Gives the rest of the program one way to reach the front desk. frontDesk() returns the desk
 * registered through setFrontDesk() and otherwise falls back to a static one that has no window,
 * shows nobody and ignores updates, so callers need no null test.
 */
#include "frontdesk/frontdesk.h"

#include "ui/messages.h"

namespace yoga {

namespace {
// Stands in while no main window exists (tools, tests of a single window).
class NoDesk : public FrontDesk {
public:
    QWidget *window() override { return nullptr; }
    QString shown(PanelField) const override { return {}; }
    bool requireMember() override {
        ui::warning(QStringLiteral("请首先选择会员！"));
        return false;
    }
    void showMember(const QString &) override {}
    void clearMember() override {}
    void memberChanged(const QString &) override {}
    void memberRenamed(const QString &, const QString &) override {}
    void memberRemoved(const QString &) override {}
    void writeBack(PanelField, const QString &) override {}
    void refreshGrid(MemberGrid) override {}
    const Row *currentRecord(MemberGrid) const override { return nullptr; }
    void setUnattendedMode(bool) override {}
    void showClub(const QString &) override {}
    void showOperator(const QString &) override {}
};

NoDesk noDesk;
FrontDesk *current = nullptr;
}  // namespace

FrontDesk &frontDesk() { return current ? *current : noDesk; }
// Ownership stays with the caller. Passing nullptr brings the fallback back, so a registered desk
// must be withdrawn before it is destroyed.
void setFrontDesk(FrontDesk *desk) { current = desk; }

}  // namespace yoga
