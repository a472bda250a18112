#pragma once
// The advanced member query "高级查询": sixteen criteria that narrow the
// member list (ADODS_hyxx) shown by the window that opened it.

#include "frontdesk/memberquery.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace yoga {

class TgjcxForm : public QDialog {
    Q_OBJECT
public:
    explicit TgjcxForm(QWidget *parent = nullptr);

    // The callers' preparation: every box unticked, every field emptied.
    void reset();
    // The criteria as the controls hold them.
    MemberQuery query() const;

    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox7, *CheckBox8,
        *CheckBox9, *CheckBox10, *CheckBox11, *CheckBox12, *CheckBox13, *CheckBox14, *CheckBox15, *CheckBox16;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox5, *ComboBox6;
    QDateEdit *DateEdit1, *DateEdit2, *DateEdit3, *DateEdit4, *DateEdit5, *DateEdit6;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    // "确定": the filter of the ticked criteria on ADODS_hyxx, then close.
    void BitBtn1Click();
};

extern TgjcxForm *gjcxForm;

// What the member list, the SMS window and the event reminders run: resets
// the query and shows it modally. True when its OK set the filter of
// ADODS_hyxx; on 取消 the filter stays as it was.
bool OpenMemberQuery();

}  // namespace yoga
