#pragma once
// The daily reminder window: the list of 每日提醒 on four pages.

#include "ui/grid.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;

namespace yoga {

class TmrtxForm : public QDialog {
    Q_OBJECT
public:
    explicit TmrtxForm(QWidget *parent = nullptr);
    // The opener's steps: the four filtered lists, the switch, the first page;
    // then shows the window modally.
    void prepare();
    void showList();
    // The mobile numbers of the page shown, rows without one skipped.
    QStringList pageMobiles() const;

    QFrame *Panel1;
    QLabel *Image1;
    QTimer *Timer1;
    QTabWidget *PageControl1;
    ui::DBGrid *DBGrid1, *DBGrid2, *DBGrid3, *DBGrid4;
    QCheckBox *CheckBox1;
    QPushButton *BitBtn3, *BitBtn1;

public Q_SLOTS:
    void Timer1Timer();
    void BitBtn1Click();
    void BitBtn3Click();

protected:
    void done(int result) override;  // every way of closing
    void showEvent(QShowEvent *e) override;

private:
    QVector<Dataset *> lists;
};

extern TmrtxForm *mrtxForm;

// The login's last step: with 每日提醒 on, rebuild the list and show the window.
void showDailyRemindersAfterLogin();
// The toolbar's "每日提醒": rebuild and show, always.
void openDailyReminders();

// "短信" opens the SMS window on the page's numbers; the SMS window's unit
// registers how (it fills the numbers page and shows itself modally).
using SmsWindowOpener = std::function<void(const QStringList &mobiles)>;
void setSmsWindowOpener(SmsWindowOpener opener);

}  // namespace yoga
