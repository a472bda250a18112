#pragma once
// The locker list "衣柜设置": every locker, and the editor that adds a series
// or changes one.

#include <QDialog>

class QPushButton;

namespace yoga {
namespace ui {
class DBGrid;
}

class TygszForm : public QDialog {
    Q_OBJECT
public:
    explicit TygszForm(QWidget *parent = nullptr);

    // Opens ADODS_ygsz and lays out the grid (the opener).
    void reopenList();
    // After a save or a deletion: the list again on that locker, or the one in its place.
    void reopenAt(qint64 id);

    ui::DBGrid *DBGrid1;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;

public Q_SLOTS:
    void SpeedButton1Click();  // 增加衣柜
    void SpeedButton2Click();  // 修改衣柜
    void SpeedButton3Click();  // 删除衣柜

protected:
    void hideEvent(QHideEvent *e) override;
};

extern TygszForm *ygszForm;

// "衣柜设置" of the main window: the right "衣柜设置", then the list.
void openLockerSettings();
// The list without the check (the main window's table has made it).
void showLockerSettings();

}  // namespace yoga
