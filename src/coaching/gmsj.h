#pragma once
// The lesson package purchase "购买私教": a package of lessons with a coach
// for an item, bought or given, for the member shown at the front desk or
// one picked from the coaching hub.

#include "coaching/coaching.h"
#include "coaching/memberbox.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace yoga {
namespace ui {
class DBGrid;
}

class TgmsjForm : public QDialog {
    Q_OBJECT
public:
    explicit TgmsjForm(QWidget *parent = nullptr);

    enum Caller { NoCaller = 0, FromHub = 1, FromFrontDesk = 2 };
    Caller CallerMode = NoCaller;

    // The openers' steps before showing, the right "购买私教" first (the desk
    // then asks for a member shown); false when refused.
    bool prepareFromFrontDesk();
    bool prepareFromHub();
    // The member picker's write-back (its mode 4): false when the card is gone.
    bool fillFromPicker(const QString &card);
    PackageInput input() const;

    MemberBox member;  // Edit1, SpeedButton2, Label12 .. Label16
    QLineEdit *Edit1;
    QToolButton *SpeedButton2;
    QLabel *Label12, *Label13, *Label14, *Label15, *Label16;
    QComboBox *ComboBox1, *ComboBox2;
    QLineEdit *CurrencyEdit1, *Edit2, *Edit3;
    QCheckBox *CheckBox1;
    QDateEdit *DateEdit1, *DateEdit2;
    QLabel *Label20;
    ui::DBGrid *DBGrid1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();
    void SpeedButton2Click();
    void ComboBox2Change();
    void showTotal();

protected:
    void hideEvent(QHideEvent *e) override;

private:
    bool prepare(QWidget *opener);  // the right, then what both openers prepare
    void showRecords(const QString &card);
};

extern TgmsjForm *gmsjForm;

// The front desk's BitBtn13 "购买私教": the right, a member shown, the window.
void OpenPurchaseFromFrontDesk();
// The hub's "购买私教": the right, then the window with no member.
void openPurchaseFromHub();

}  // namespace yoga
