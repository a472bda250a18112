#pragma once
// The list of membership card types and its opener.

#include <QDialog>

class QPushButton;

namespace yoga {
class Dataset;
namespace ui {
class DBGrid;
}

class ThydjszForm : public QDialog {
    Q_OBJECT
public:
    explicit ThydjszForm(QWidget *parent = nullptr);

    // Opens the list and lays out its grid (the opener).
    void reopenList();
    // After a save or a delete: the list again, on the row with this 编号
    // (or the row that took a deleted one's place).
    void reopenAt(qint64 id);

    Dataset *ADODS_hyklx;
    ui::DBGrid *DBGrid1;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;

public Q_SLOTS:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

protected:
    void hideEvent(QHideEvent *e) override;
};

extern ThydjszForm *hydjszForm;

// "会员类型设置" of the main window (navigation item and N10).
// The opener: the right "会员类型设置", then the list.
void openCardTypes();
// The list without the check (the main window's table has made it).
void showCardTypes();

}  // namespace yoga
