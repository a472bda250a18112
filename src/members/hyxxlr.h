#pragma once
// The member entry window: adds a member or changes a member's personal data.

#include "members/memberentry.h"
#include "staff/staff.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace yoga {
class Row;

class ThyxxlrForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyxxlrForm(QWidget *parent = nullptr);

    enum Mode { Modifying = 0, Adding = 1 };
    enum Caller { NoCaller = 0, FromMemberList = 1, FromMainWindow = 2 };
    Mode AddMode = Modifying;
    Caller CallerMode = NoCaller;
    QString PhotoPath;
    QString ReferrerCard;

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11, *Edit12,
        *Edit13, *Edit15, *Edit16, *Edit17;
    QLineEdit *CurrencyEdit1;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox6, *ComboBox7;
    QDateEdit *DateEdit1;
    QToolButton *SpeedButton1, *SpeedButton2;
    QPlainTextEdit *Memo1;
    QLabel *Image1;
    QMenu *PopupMenu1;
    QAction *N1, *N2, *N3;  // 选择照片, 放大照片, 清除照片
    QCheckBox *CheckBox1;
    QPushButton *BitBtn1, *BitBtn2;

    // The openers' preparation; show with exec().
    void prepareAdd(Caller callerMode);
    // From the main window: the panel's values, the rest from the member row.
    void prepareModifyFromPanel();
    // From the member list: every value from the selected row.
    void prepareModifyFromRow(const Row &member);

public Q_SLOTS:
    void ComboBox1Change();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn1Click();
    void choosePhoto();
    void enlargePhoto();
    void clearPhoto();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void fillLists();
    void fillFromRow(const Row &m);
    void setMode(bool adding);
    void showPhoto();
    MemberEntry entry() const;
};

extern ThyxxlrForm *hyxxlrForm;

// The front desk's buttons: BitBtn2 "添加会员" and BitBtn3 "修改会员".
void AddMemberButton();
void ModifyMemberButton();
// The member list's openers (CallerMode 1); selected is the list's current row
// (nullptr when the list is closed or empty: nothing happens).
void AddMemberFromList();
void ModifyMemberFromList(const Row *selected);

}  // namespace yoga
