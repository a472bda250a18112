#pragma once
// The locker chooser "选择衣柜": the front desk rents a free locker to the
// member shown, temporarily or long-term; member entry reserves one for the
// member being entered.

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

#include <optional>

namespace yoga {
namespace ui {
class DBGrid;
}
struct Locker;
struct RentalOutcome;

class TxzygForm : public QDialog {
    Q_OBJECT
public:
    explicit TxzygForm(QWidget *parent = nullptr);

    enum Caller { NoCaller = 0, FromMemberEntry = 1, FromFrontDesk = 2 };
    Caller CallerMode = NoCaller;
    QString MemberCard, MemberName, MemberType;  // the renter

    // The openers' preparation, then the chooser shown modally.
    // Member entry: only the long-term page; true when a locker was reserved.
    bool reserveFor(const QString &card, const QString &name, const QString &type);
    // The front desk: both pages, the temporary one in front.
    void rentFor(const QString &card, const QString &name, const QString &type);
    // The locker of the last reservation.
    const QString &reservedLocker() const { return reserved; }

    ui::DBGrid *DBGrid1;
    QCheckBox *CheckBox1, *CheckBox2;
    QLineEdit *Edit1;
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2;  // 临时租用衣柜登记, 长期租用衣柜登记
    QLabel *Label15, *Label17, *Label19;
    QLineEdit *Edit3;
    QLabel *Label10, *Label11, *Label12, *Label13;
    QDateEdit *DateEdit1, *DateEdit2;
    QLineEdit *CurrencyEdit1, *Edit2;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void filterList();  // CheckBox1 and Edit1
    void BitBtn1Click();

protected:
    void done(int r) override;

private:
    void prepare(Caller caller, const QString &card, const QString &name, const QString &type);
    void chooseCurrent();
    void showTotal();

    qint64 chosenId = 0;
    double chosenDeposit = 0;
    QString reserved;
};

extern TxzygForm *xzygForm;

// The front desk's locker button SpeedButton2: rent when the member shown
// has no locker; return a temporary one at once; else the menu "衣柜续费" /
// "会员退柜" at the mouse.
void LockerButton(QMenu *lockerMenu);
// The locker the front desk's member rents, by the panel's locker number;
// nullopt (said in a box) when no member is shown or he rents it no more.
std::optional<Locker> shownMembersLocker();
// A rental's locker and end date on the panel, when it shows the renter.
void showRentalOnDesk(const RentalOutcome &rental);

}  // namespace yoga
