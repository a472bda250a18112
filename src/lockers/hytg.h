#pragma once
// The locker return "会员衣柜退柜": the locker freed and its deposit paid back.

#include <QDialog>

class QLabel;
class QPushButton;

namespace yoga {
class Row;
struct Locker;

class ThytgForm : public QDialog {
    Q_OBJECT
public:
    explicit ThytgForm(QWidget *parent = nullptr);

    enum Caller { NoCaller = 0, FromStatusWindow = 1, FromFrontDesk = 2 };
    Caller CallerMode = NoCaller;
    QString MemberCard;   // the renter's card
    qint64 LockerId = 0;  // the locker's 编号

    // The openers' preparation: the locker, the name and renter to show.
    void prepare(Caller caller, const Locker &locker, const QString &name, const QString &renter);

    QLabel *Label6, *Label7, *Label8, *Label9, *Label10;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();
};

extern ThytgForm *hytgForm;

// The status window's "会员退柜" for its selected locker row; true when returned.
bool ReturnLockerFromStatus(const Row &locker);
// The front desk's N41 "会员退柜", and its locker button for a temporary locker.
void ReturnLockerFromDesk();

}  // namespace yoga
