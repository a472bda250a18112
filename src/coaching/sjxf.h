#pragma once
// Lesson consumption "私教消费": lessons taken from one of the member's
// packages that still has lessons left, for the member shown at the front
// desk or one picked from the coaching hub.

#include "coaching/coaching.h"
#include "coaching/memberbox.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace yoga {
namespace ui {
class DBGrid;
}

class TsjxfForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjxfForm(QWidget *parent = nullptr);

    enum Caller { NoCaller = 0, FromHub = 1, FromFrontDesk = 2 };
    Caller CallerMode = NoCaller;
    qint64 PurchaseId = 0;  // 购买私教.编号 of the package chosen; 0: none
    double UnitPrice = 0;   // its 单价

    // The openers' steps before showing.
    void prepareFromFrontDesk();
    void prepareFromHub();
    // The member picker's write-back (its mode 5): false when the card is gone.
    bool fillFromPicker(const QString &card);
    // A row of the member's packages chosen (the first by the openers, or a click).
    void choosePackage(int row);
    LessonInput input() const;

    MemberBox member;  // Edit1, SpeedButton1, Label12 .. Label16
    QLineEdit *Edit1;
    QToolButton *SpeedButton1;
    QLabel *Label12, *Label13, *Label14, *Label15, *Label16;
    QLabel *Label11, *Label18, *Label19;
    QLineEdit *Edit2, *Edit3;
    QDateEdit *DateEdit1;
    ui::DBGrid *DBGrid1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();
    void SpeedButton1Click();

protected:
    void hideEvent(QHideEvent *e) override;

private:
    void prepare();
    void showPackages(const QString &card);
};

extern TsjxfForm *sjxfForm;

// The front desk's BitBtn15 "增加消费": a member shown (no right is checked).
void OpenLessonsFromFrontDesk();
// The hub's "增加消费": the window with no member.
void openLessonsFromHub();

}  // namespace yoga
