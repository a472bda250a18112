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

    enum Caller { NoCaller = 0, FromMainWindow = 1, FromPointsDialog = 2 };
    Caller CallerMode = NoCaller;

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

// The openers: permission "其它设置", load, CallerMode, show modally.
void openOtherSettings(TqtszForm::Caller callerMode);
// The window without the check (the main window's table has made it).
void showOtherSettings(TqtszForm::Caller callerMode);

}  // namespace yoga
