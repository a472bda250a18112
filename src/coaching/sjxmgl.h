#pragma once
// The coaching item list "私教项目管理", opened from the coaching hub.

#include <QDialog>

class QPushButton;

namespace yoga {
namespace ui {
class DBGrid;
}

class TsjxmglForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjxmglForm(QWidget *parent = nullptr);

    // The opener's steps before showing: the list opened and laid out.
    void prepare();
    // After a save or a delete: the list again, on the item of that code
    // (or the row that took a deleted one's place).
    void reopenAt(const QString &code);

    ui::DBGrid *DBGrid1;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;

public Q_SLOTS:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

protected:
    void hideEvent(QHideEvent *e) override;
};

extern TsjxmglForm *sjxmglForm;

// The hub's "项目管理": the list, shown modally (no right of its own).
void showCoachingItems();

}  // namespace yoga
