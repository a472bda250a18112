#pragma once
// The event reminder window "事件提醒": the reminders of every member (page
// "提醒设置") and the reminder query with its printed list (page "提醒查询").

#include "reminders/eventreminders.h"

#include <QDialog>
#include <QVector>

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace yoga {
class Dataset;
namespace ui {
class DBGrid;
}

class TsjtxForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjtxForm(QWidget *parent = nullptr);

    // The opener's steps after the right: the type tree, every member, the
    // first member's reminders, an empty result and the query row reset.
    void prepare();
    // The query as the page's controls hold it.
    ReminderQueryInput query() const;

    Dataset *ADODS_tmpsjtx;
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    // 提醒查询
    QComboBox *ComboBox1;
    QDateEdit *DateEdit1, *DateEdit2, *DateEdit3, *DateEdit4;
    QLineEdit *Edit2, *Edit3, *Edit4;
    QLineEdit *MaskEdit1, *MaskEdit2;
    QComboBox *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox5, *ComboBox6, *ComboBox7;
    QPushButton *BitBtn5, *BitBtn6, *BitBtn7;
    ui::DBGrid *DBGrid3;
    // 提醒设置
    QTreeWidget *TreeView1;
    QLineEdit *Edit1;
    QPushButton *BitBtn1, *SpeedButton1, *SpeedButton3;
    ui::DBGrid *DBGrid1;
    QPushButton *BitBtn2, *BitBtn3, *BitBtn4;
    ui::DBGrid *DBGrid2;

public Q_SLOTS:
    void ComboBox1Change();  // the controls of the query type
    void BitBtn5Click();     // 查询
    void BitBtn6Click();     // 打印
    void TreeView1Click(QTreeWidgetItem *node);
    void BitBtn1Click();       // 查询 by card or name
    void SpeedButton1Click();  // 高级查询
    void DBGrid1Click();       // the member's reminders
    void BitBtn2Click();       // 添加提醒
    void BitBtn3Click();       // 修改提醒
    void BitBtn4Click();       // 删除提醒

protected:
    void done(int r) override;  // every way of closing

private:
    void showReminders(const QString &card);
    QVector<QWidget *> queryControls[8];  // by query type
    QHBoxLayout *queryRow;
};

extern TsjtxForm *sjtxForm;

// "事件提醒" of the main window: with the right check, and without it (the
// main window's table checks it).
void openEventReminders();
void showEventReminders();

// The front desk's BitBtn10 "删除提醒": the right, then every event reminder
// of the member shown with the selected row's time and content.
void DeleteReminderFromFrontDesk();

}  // namespace yoga
