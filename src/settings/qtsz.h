#pragma once
// The other-settings window: rates, reminder days and the two switches.

#include "settings/othersettings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace yoga {

class TqtszForm : public QDialog {
    Q_OBJECT
public:
    explicit TqtszForm(QWidget *parent = nullptr);

    // Both openers: the fields from 其它设置 (ADODS_qtsz).
    void load();
    OtherSettingsInput input() const;

    int CallerMode = 0;  // 1 the main window, 2 the points-for-days dialog

    QLineEdit *CurrencyEdit1, *CurrencyEdit2;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    QCheckBox *CheckBox1, *CheckBox2;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();

Q_SIGNALS:
    // Saved while opened from the points-for-days dialog: its write-back
    // (PointsPerUnit, DaysPerUnit and the rate line) hangs here.
    void pointsRateSaved(int pointsPerUnit, int daysPerUnit);
};

extern TqtszForm *qtszForm;

// The openers: permission "其它设置", load, CallerMode, show modally. The
// main window's (navigation item, N39, ToolButton5) passes 1, the
// points-for-days dialog's link 2.
void openOtherSettings(int callerMode = 1);
// The window without the check (the main window's table has made it).
void showOtherSettings(int callerMode = 1);

}  // namespace yoga
