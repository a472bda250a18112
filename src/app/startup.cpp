#include "app/startup.h"

#include "access/login.h"
#include "data/config.h"
#include "data/korvtdm.h"
#include "maintenance/journal.h"
#include "settings/inputmethod.h"
#include "ui/background.h"
#include "ui/messages.h"
#include "ui/style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QLockFile>
#include <QScreen>
#include <QTimer>

#include <memory>

#include <exception>

namespace yoga {

YogaApplication::YogaApplication(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Velmora瑜伽会所管理系统"));
    // Windows are hidden and swapped around the login, so a moment without a visible window must
    // not end the event loop.
    setQuitOnLastWindowClosed(false);
}

bool YogaApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError &e) {
        ui::error(e.text);
    } catch (const std::exception &e) {
        ui::error(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

namespace {
QWidget *makeSplash() {
    auto *splash = new QLabel;
    splash->setObjectName(QStringLiteral("splashForm"));
    splash->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    splash->setFixedSize(500, 228);
    QPixmap pic(500, 228);
    pic.fill(QColor(120, 60, 140));
    QPainter p(&pic);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Noto Serif CJK SC"), 22, QFont::Bold);
    p.setFont(f);
    p.drawText(pic.rect(), Qt::AlignCenter, QStringLiteral("Velmora瑜伽会所管理系统"));
    p.end();
    splash->setPixmap(pic);
    // The offset is half of 500 x 228: a screen centre of (960, 540) puts the top left corner at
    // (710, 426).
    if (QScreen *s = QGuiApplication::primaryScreen())
        splash->move(s->geometry().center() - QPoint(250, 114));
    return splash;
}
}  // namespace

namespace {
// One program on one database: a second start on the same file is refused.
std::unique_ptr<QLockFile> databaseLock;
QTimer *windowMaker = nullptr;
bool inputMethodApplied = false;

// Starts the window maker once the login window has painted itself.
class FirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *e) override {
        // The filter sees the paint event before the window does. A timer of 0 ms fires only when
        // control is back in the event loop, so the first window is made after this paint and not
        // in front of it.
        if (e->type() == QEvent::Paint && windowMaker && !windowMaker->isActive()) {
            windowMaker->start(0);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

void stopWindowMaker() {
    delete windowMaker;
    windowMaker = nullptr;
}

// A window that cannot be made ends the program after saying why.
bool failed(const QString &text) {
    // The timer goes first: the message box runs its own event loop, in which another tick would
    // go on making windows.
    stopWindowMaker();
    ui::error(text);
    QCoreApplication::exit(1);
    return false;
}

template <typename F>
bool guarded(F &&step) {
    try {
        step();
        return true;
    } catch (const DbError &e) {
        return failed(e.text);
    } catch (const std::exception &e) {
        return failed(QString::fromLocal8Bit(e.what()));
    }
}
}  // namespace

bool finishWindows() {
    // True at once on a later call, when an earlier one has already done both parts.
    if (windowsComplete() && inputMethodApplied) return true;
    stopWindowMaker();
    return guarded([] {
        while (makeNextWindow()) {}
        ApplyInputMethod(Config::readIni(QStringLiteral("Input")));
        // Set only after ApplyInputMethod() has returned, so an exception from it does not count
        // as done.
        inputMethodApplied = true;
    });
}

QString startToLogin(QWidget *splash) {
    // After a crash the journal's check reads the whole file: the splash
    // keeps painting meanwhile. The data module is made here, on this thread.
    if (!korvtDMForm) korvtDMForm = new TkorvtDMForm;
    QString error;
    ui::runAside([&error] { error = openDatabase(openCheckingJournal); });
    if (!error.isEmpty()) return error;
    auto lock = std::make_unique<QLockFile>(Config::databasePath() + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);  // held as long as the program runs; a dead holder's lock is taken over
    if (!lock->tryLock(0)) {
        korvtDMForm->mainADOC.close();
        return lock->error() == QLockFile::LockFailedError
                   ? QStringLiteral("本系统已经在使用这个数据库，不能再启动一次：") + Config::databasePath()
                   : QStringLiteral("无法在数据库文件夹中建立锁定文件：") + lock->fileName();
    }
    databaseLock = std::move(lock);
    inputMethodApplied = false;
    try {
        createLoginWindow();
    } catch (const DbError &e) {
        error = e.text;
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
    }
    if (!error.isEmpty()) {
        stopProgram();
        return error;
    }
    LoginForm->splash = splash;
    LoginForm->beforeMainWindow = finishWindows;
    if (QScreen *s = QGuiApplication::primaryScreen())
        LoginForm->move(s->geometry().center() - LoginForm->rect().center());
    LoginForm->show();
    LoginForm->raise();
    LoginForm->activateWindow();
    LoginForm->Edit1->setFocus();  // the first operator is chosen: the password is next
    // The other windows one at a time between the operator's keys, from the
    // moment the login window is on screen.
    windowMaker = new QTimer;
    QObject::connect(windowMaker, &QTimer::timeout, [] {
        bool more = false;
        if (!guarded([&more] { more = makeNextWindow(); })) return;
        if (!more) finishWindows();
    });
    LoginForm->installEventFilter(new FirstPaint(LoginForm));
    return {};
}

void stopProgram() {
    // The order matters: no timer tick may make a window during the teardown, the windows go while
    // the connection is still open, and the lock is released last so that another start gets in
    // only after the connection is closed.
    stopWindowMaker();
    destroyWindows();
    if (korvtDMForm) korvtDMForm->mainADOC.close();
    databaseLock.reset();
}

int runProgram(YogaApplication &app) {
    Config::writeIniDefaults();  // a first run leaves every key for the administrator to find
    ui::applyApplicationStyle();
    QWidget *splash = makeSplash();
    splash->show();
    // The event loop is not running yet, so the splash has to be painted by hand before the
    // database is opened.
    app.processEvents();
    const QString error = startToLogin(splash);
    if (!error.isEmpty()) {
        ui::error(error);
        delete splash;
        return 1;
    }
    const int rc = app.exec();
    stopProgram();
    return rc;
}

}  // namespace yoga
