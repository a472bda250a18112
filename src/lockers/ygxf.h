#pragma once
// The locker renewal "衣柜续费": a later (or any) end date and a fee added to
// the locker's current rental.

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace yoga {
class Row;
struct Locker;

class TygxfForm : public QDialog {
    Q_OBJECT
public:
    explicit TygxfForm(QWidget *parent = nullptr);

    enum Caller { NoCaller = 0, FromStatusWindow = 1, FromFrontDesk = 2 };
    Caller CallerMode = NoCaller;
    qint64 RentalId = 0;  // the locker's 出租编号
    QString MemberCard;   // the renter's card
    qint64 LockerId = 0;  // the locker's 编号

    // The openers' preparation: the locker, the name and renter to show.
    void prepare(Caller caller, const Locker &locker, const QString &name, const QString &renter);

    QLabel *Label9, *Label10, *Label11, *Label12, *Label13;
    QDateEdit *DateEdit1;
    QLineEdit *CurrencyEdit1, *Edit1;
    QCheckBox *CheckBox1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();
};

extern TygxfForm *ygxfForm;

// The status window's "衣柜续费" for its selected locker row; true when renewed.
bool RenewLockerFromStatus(const Row &locker);
// The front desk's N40 "衣柜续费": the locker of the member shown.
void RenewLockerFromDesk();

}  // namespace yoga
