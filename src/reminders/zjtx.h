#pragma once
// The event reminder entry "增加提醒": adds a reminder of a member or changes
// one, opened from the event reminder window and from the front desk.

#include "frontdesk/reminders.h"

#include <QDialog>
#include <QVector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace yoga {
class Row;

class TzjtxForm : public QDialog {
    Q_OBJECT
public:
    explicit TzjtxForm(QWidget *parent = nullptr);

    enum Mode { Modifying = 0, Adding = 1 };
    enum Caller { NoCaller = 0, FromEventWindow = 1, FromMainWindow = 2 };
    Mode AddMode = Adding;
    Caller CallerMode = NoCaller;
    qint64 ReminderId = 0;  // the reminder changed; after 确定, the one written
    QString MemberType;     // 会员类型 written into the row

    // The right "增加提醒" first, whichever window adds; then a new one-time
    // reminder of the member, the controls at today and now. False when refused.
    bool prepareAdd(Caller caller, const QString &card, const QString &name, const QString &cardType);
    // The reminder's own member, kind, time and content.
    void prepareModify(const Row &reminder);

    QLabel *Label9, *Label10;
    QComboBox *ComboBox1;
    QDateEdit *DateEdit1;
    QLineEdit *MaskEdit1, *MaskEdit2, *MaskEdit3, *MaskEdit4;
    QComboBox *ComboBox2, *ComboBox3, *ComboBox4;
    QPlainTextEdit *Memo1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void ComboBox1Change();  // the time controls of the kind chosen
    void BitBtn1Click();     // 确定

private:
    void resetControls();
    EventKind kind() const;
    QVector<QWidget *> timeControls[4];  // by kind
};

extern TzjtxForm *zjtxForm;

// The front desk's BitBtn9 "增加提醒": the right, a member shown, the entry;
// a saved reminder shows in the desk's reminder list when it is due today.
void AddReminderFromFrontDesk();

}  // namespace yoga
