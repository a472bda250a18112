#pragma once
// Check-in from the front desk: the check-in dialog, the confirmed path, the
// unattended path and deleting a visit. They work on the member shown in
// mainForm's panel; the variants taking a card number do the same for that
// card once the panel's member is known.

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace yoga {

class ThydjForm : public QDialog {
    Q_OBJECT
public:
    explicit ThydjForm(QWidget *parent = nullptr);
    // The opener's step: the photo (or the default picture) and the memo
    // text, its last line the refusal (shown in red) when there is one.
    void prepare(const QString &photoPath, const QString &memoText, const QString &refusal = QString());

    int Confirmed = 0;  // 1 after "确定"
    QGroupBox *GroupBox1, *GroupBox2;
    QLabel *Image1, *Image2;
    QTextEdit *Memo1;
    QLabel *Label1, *Label2;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();
    void BitBtn2Click();
};

extern ThydjForm *hydjForm;

// BitBtn5 "健身登记".
void CheckInButton();
// Its steps after the permission and the member test, for a card.
void ConfirmedCheckIn(const QString &cardNumber);
// The visit recorded and the panel showing the member as stored now, but
// "上次来访" kept on the visit before this one until the next lookup. The
// refusal when the visit cannot be stored, empty when it is.
QString RecordAndShowCheckIn(const QString &cardNumber, const QString &previousVisit);
// Enter in Edit1 in unattended mode, after the panel was loaded. False when
// the check-in was refused (the card number stays in Edit1).
bool UnattendedCheckIn();
bool UnattendedCheckIn(const QString &cardNumber);
// N42 "删除登记" on the visit list.
void DeleteVisit();
// Its writes and the panel's refresh, for a visit of a card.
void DeleteVisit(const QString &cardNumber, qint64 visitId);

}  // namespace yoga
