#pragma once
// The leave entry dialog "会员请假", opened from the leave list and from the
// front desk's leave page.

#include "frontdesk/frontdesk.h"

#include <QDialog>
#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace yoga {
class Row;

class ThyqjlrForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyqjlrForm(QWidget *parent = nullptr);

    enum Caller { NoCaller = 0, FromLeaveList = 1, FromMainWindow = 2 };
    Caller CallerMode = NoCaller;
    QString MemberPhones;  // 联系电话: mobile ";" fixed

    // Both openers check the right "会员请假" first; false when refused.
    // "增加" of the list: an empty dialog whose member is picked here.
    bool prepareFromList();
    // BitBtn16: a member shown, the dialog filled from the panel.
    bool prepareFromFrontDesk();
    // The member picker's write-back (its CallerMode 3); false when the card is gone.
    bool fillFromMember(const QString &card);

    QLineEdit *Edit1, *Edit2;
    QLabel *Label11, *Label12, *Label13, *Label14, *Label15, *Label16;
    QDateEdit *DateEdit1, *DateEdit2;
    QToolButton *SpeedButton2;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();       // 保存
    void SpeedButton2Click();  // the member picker
    void DateChange();         // Label16

private:
    bool prepare(QWidget *opener);  // the right, then the dates and remark of a new leave
    void showMember(const std::function<QString(PanelField)> &text);
};

extern ThyqjlrForm *hyqjlrForm;

// What both leave dialogs show of the member, in the member panel's formats:
// from the desk (frontDesk().shown) or from the member's stored row.
struct LeaveMemberLabels {
    QLabel *card, *name, *type, *opened, *expiry, *state;
};
using PanelText = std::function<QString(PanelField)>;
void showLeaveMember(const LeaveMemberLabels &labels, const PanelText &text);
PanelText deskPanelText();
// The member's row in the panel's formats; nothing when the card is gone.
std::optional<PanelText> storedPanelText(const QString &card);

// The front desk's BitBtn16 "会员请假".
void LeaveFromFrontDesk();

}  // namespace yoga
