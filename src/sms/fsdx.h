#pragma once
// The SMS window "发送短信": the gateway login of the run, a text sent to
// chosen members or typed numbers, and the automatic-SMS switches.

#include <QDialog>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace yoga {
struct Refusal;
namespace ui {
class DBGrid;
}

class TfsdxForm : public QDialog {
    Q_OBJECT
public:
    explicit TfsdxForm(QWidget *parent = nullptr);

    // The two openers' steps before showing: the toolbar's "短信群发" with the
    // numbers emptied on the page "用户管理", the daily reminders' "短信" with
    // their numbers on the page "自定义号码发送短信".
    void prepare();
    void prepare(const QStringList &mobiles);

    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    // 给会员发送短信
    QLineEdit *Edit4;
    QPushButton *BitBtn3, *BitBtn4, *BitBtn5;
    QCheckBox *CheckBox4;
    ui::DBGrid *DBGrid1;
    QMenu *PopupMenu1;
    QAction *N1, *N2, *N3;
    // 自定义号码发送短信
    QPlainTextEdit *Memo1, *Memo2;
    QLabel *Label2;
    QLineEdit *Edit3;
    QPushButton *BitBtn2;
    // 用户管理
    QLineEdit *Edit1, *Edit2;
    QPushButton *BitBtn19, *BitBtn20, *BitBtn1;
    QLabel *Label18;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
    // the status bar's four panels
    QLabel *StatusPanel0, *StatusPanel1, *StatusPanel2, *StatusPanel3;

public Q_SLOTS:
    void BitBtn19Click();  // 登录
    void BitBtn20Click();  // 注销
    void BitBtn1Click();   // 保存 the switches
    void BitBtn2Click();   // 发送短信 to the typed numbers
    void Label2Click();    // 检查手机号
    void BitBtn3Click();   // 查询
    void CheckBox4Click(); // 显示禁用会员
    void BitBtn4Click();   // 高级查询: the pop-up menu
    void N1Click();        // 显示所有有手机号的会员
    void N2Click();        // 显示当天生日的会员
    void N3Click();        // 综合查询
    void BitBtn5Click();   // 发送短信: the members' numbers onto the numbers page

protected:
    void done(int r) override;  // every way of closing
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showState();
    bool refused(const Refusal &r);
};

extern TfsdxForm *fsdxForm;

// The toolbar's "短信群发" (no right is checked).
void showSmsWindow();
// The daily reminder window's "短信": the page's numbers.
void showSmsWindowWithNumbers(const QStringList &mobiles);

}  // namespace yoga
