#pragma once
// The end-of-leave dialog "会员销假": a running leave ends on another day,
// opened from the leave list and from the front desk's leave page.

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace yoga {
class Row;

class ThyxjForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyxjForm(QWidget *parent = nullptr);

    enum Caller { NoCaller = 0, FromLeaveList = 1, FromMainWindow = 2 };
    Caller CallerMode = NoCaller;
    qint64 LeaveId = 0;  // the leave it ends: the opener's current row

    // "销假" of the list and BitBtn18 of the desk: the right "会员销假" first,
    // then the leave chosen (none: nothing), the refusals of the opener, the
    // dialog filled; false when refused or none is chosen.
    bool prepareFromList(const Row *leave);
    bool prepareFromFrontDesk();

    QLabel *Label9, *Label11, *Label12, *Label13, *Label14, *Label15, *Label16, *Label17;
    QDateEdit *DateEdit1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();  // 保存

private:
    bool prepare(const Row *leave, QWidget *opener);
};

extern ThyxjForm *hyxjForm;

// The front desk's BitBtn18 "会员销假" and a double click on DBGrid8.
void EndLeaveFromFrontDesk();

}  // namespace yoga
