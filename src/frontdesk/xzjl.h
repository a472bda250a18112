#pragma once
// The coach picker "选择教练": gives the member shown at the front desk a coach.

#include <QDialog>

class QPushButton;

namespace yoga {
class Dataset;
namespace ui {
class DBGrid;
}

// ADODS_jlxx: the coaches in service.
Dataset *coachList();

class TxzjlForm : public QDialog {
    Q_OBJECT
public:
    explicit TxzjlForm(QWidget *parent = nullptr);

    // The opener: list the coaches and show the picker for this member.
    void openFor(const QString &cardNumber);

    QString MemberCard;
    ui::DBGrid *DBGrid1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();

protected:
    void done(int r) override;
};

extern TxzjlForm *xzjlForm;

}  // namespace yoga
