#pragma once
// The points-for-days dialog "积分兑换会籍": an amount of points turned into
// membership days at the club's rate, put into the exchange basket as one
// line of the built-in goods "积分换会籍". The days reach the card when the
// exchange is saved. Its link opens the other settings to change the rate.

#include "exchange/exchange.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace yoga {

class TjfdhhjForm : public QDialog {
    Q_OBJECT
public:
    explicit TjfdhhjForm(QWidget *parent = nullptr);

    // The exchange window's "增加" on the row "积分换会籍": its points and
    // expiry, the rate read now.
    void prepare(qint64 memberPoints, const QString &expiryDate, const MembershipRate &rate);

    int PointsPerUnit = 0;  // 使用积分, P
    int DaysPerUnit = 0;    // 兑换会籍, D
    QString ExpiryDate;     // "yyyy-mm-dd" as the desk shows it

    QLabel *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    QLineEdit *Edit1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void Edit1Change();
    void BitBtn1Click();
    void Label6Click();  // 点击这里设置

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MembershipRate rate() const { return {PointsPerUnit, DaysPerUnit}; }
};

extern TjfdhhjForm *jfdhhjForm;

}  // namespace yoga
