#pragma once
// The login window (the application's main window, hidden after login),
// the shift change and the password change.

#include "access/session.h"

#include <QDialog>
#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QLabel;

namespace yoga {

class TLoginForm : public QWidget {
    Q_OBJECT
public:
    explicit TLoginForm(QWidget *parent = nullptr);
    void fillOperators();

    QComboBox *ComboBox1;
    QLineEdit *Edit1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QLabel *Panel2;

    // The splash stays up until the first successful login.
    QWidget *splash = nullptr;
    // The last step of a login, after the main window shows (the daily reminders).
    std::function<void()> afterLogin;
    // Before the main window shows: the windows the start-up has not made
    // yet; false when the program cannot go on.
    std::function<bool()> beforeMainWindow;

public Q_SLOTS:
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void showNotice();
};

class TreloginForm : public QDialog {
    Q_OBJECT
public:
    explicit TreloginForm(QWidget *parent = nullptr);
    void prepare();  // the opener's steps: fill the list, clear the password

    QComboBox *ComboBox1;
    QLineEdit *Edit1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();
};

class TchangemmForm : public QDialog {
    Q_OBJECT
public:
    explicit TchangemmForm(QWidget *parent = nullptr);
    void prepare(const QString &operatorName);

    QString OperatorName;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();
};

extern TLoginForm *LoginForm;
extern TreloginForm *reloginForm;
extern TchangemmForm *changemmForm;

// The steps after a password was accepted: caption, status bar, club name,
// main window, daily reminders.
void enterMainWindow();

}  // namespace yoga
