#pragma once
// The club's own data, and the club name that bills and the caption show.

#include "settings/clubinfo.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace yoga {

class TuserinfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TuserinfoForm(QWidget *parent = nullptr);
    void open_();  // the opener: fill from the table, show modally

    QString ClubName;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();
};

extern TuserinfoForm *userinfoForm;

}  // namespace yoga
