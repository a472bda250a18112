#pragma once
// What the statistics windows' lists share: a list of the whole days of two
// date fields narrowed by the "会员卡号或姓名" search, the heading of its
// report, and the report printed over every row of it.

#include "data/refusal.h"
#include "ui/grid.h"

#include <QDialog>
#include <QString>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;

namespace yoga {
class QuickRep;

// The range of two date fields refused ("开始日期不能大于结束日期！" …),
// naming the field to go back to; empty when it can be read.
Refusal fieldsRangeRefusal(const QDateEdit *from, const QDateEdit *to);

// Reads the list again for the days of the two fields (:rq1 from 00:00:00,
// :rq2 to 23:59:59), the rows whose card number or name contains the
// search; its first rows at once, the rest as the grid scrolls. A range that
// cannot be read is refused in the window and the list stays as it was:
// false then.
bool queryDays(Dataset *ds, const QDateEdit *from, const QDateEdit *to, const QString &search, QWidget *window);

// "yyyy-mm-dd 至 yyyy-mm-dd", the dates the fields hold now.
QString fieldsRangeText(const QDateEdit *from, const QDateEdit *to);
// "打印时间：" + now.
QString printTimeText();
// The report previewed over every row of its list.
void previewWhole(QuickRep *report, Dataset *ds);

// A statistics window over one such list: "会员卡号或姓名：" Edit1, the
// range DateEdit1 "至" DateEdit2 and BitBtn1 "查询" above the grid DBGrid1,
// the flat buttons SpeedButton1 "打印" and SpeedButton3 "退出". Leaving it
// switches the search off and closes the list.
class TRangeListForm : public QDialog {
    Q_OBJECT
public:
    struct Setup {
        QString name, caption;
        QString dateCaption;  // before DateEdit1
        Dataset *list;
        QVector<ui::ColumnLayout> columns;
        bool fullScreen = false;  // resizable to the whole screen
    };
    TRangeListForm(const Setup &setup, QWidget *parent = nullptr);

    // The opener's steps: the range, the search cleared, the list read.
    void prepare(const QDate &from, const QDate &to);

    QLineEdit *Edit1;
    QDateEdit *DateEdit1, *DateEdit2;
    QPushButton *BitBtn1, *SpeedButton1, *SpeedButton3;
    ui::DBGrid *DBGrid1;

public Q_SLOTS:
    void BitBtn1Click();               // 查询
    virtual void SpeedButton1Click() = 0;  // 打印

protected:
    void done(int r) override;
    Dataset *list;
};

}  // namespace yoga
