#pragma once
// The member picker "选择会员": the operator finds a member by card number or
// name and chooses him; the window that opened it fills itself from the choice.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace yoga {
namespace ui {
class DBGrid;
}

class TxzjsrForm : public QDialog {
    Q_OBJECT
public:
    // Who opened the picker.
    enum Caller {
        NoCaller = 0,
        MemberEntryCaller = 1,       // member entry, the referrer
        PaymentCaller = 2,           // payment window
        LeaveCaller = 3,             // leave entry
        CoachingPurchaseCaller = 4,  // coaching package purchase
        CoachingLessonCaller = 5,    // coaching lesson entry
        FrontDeskCaller = 6,         // main window, "浏览会员"
        LockerRentalCaller = 7,      // locker rental
    };

    explicit TxzjsrForm(QWidget *parent = nullptr);

    // The opener's steps: list every member, clear the search, set the caller
    // and show the picker modally. True when a member was chosen.
    bool pick(Caller callerMode);
    // The steps before showing: the list opened on its first rows (the rest
    // follow as it scrolls or as the search needs them), the search cleared,
    // the caller set.
    void prepare(Caller callerMode);

    Caller CallerMode = NoCaller;
    // The member chosen by the last "选中".
    const QString &chosenCard() const { return card; }
    const QString &chosenName() const { return name; }
    const QString &chosenType() const { return type; }

    ui::DBGrid *DBGrid1;
    QLineEdit *Edit1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void Edit1Change();
    // Enter in the search: the one member it finds is chosen; among several,
    // the list takes the focus.
    void Edit1Enter();
    void BitBtn1Click();

protected:
    void done(int r) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    QString card, name, type;
};

extern TxzjsrForm *xzjsrForm;

}  // namespace yoga
