#include "app/startup.h"

#include "access/login.h"
#include "data/config.h"
#include "data/korvtdm.h"
#include "settings/inputmethod.h"
#include "ui/messages.h"
#include "ui/style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <exception>

namespace yoga {

YogaApplication::YogaApplication(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Velmora瑜伽会所管理系统"));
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
    if (QScreen *s = QGuiApplication::primaryScreen())
        splash->move(s->geometry().center() - QPoint(250, 114));
    return splash;
}
}  // namespace

int runProgram(YogaApplication &app) {
    Config::writeIniDefaults();  // a first run leaves every key for the administrator to find
    ui::applyApplicationStyle();
    QWidget *splash = makeSplash();
    splash->show();
    app.processEvents();
    const QString error = openDatabase();
    if (!error.isEmpty()) {
        ui::error(error);
        delete splash;
        return 1;
    }
    createWindows();
    LoginForm->splash = splash;
    ApplyInputMethod(Config::readIni(QStringLiteral("Input")));
    if (QScreen *s = QGuiApplication::primaryScreen())
        LoginForm->move(s->geometry().center() - LoginForm->rect().center());
    LoginForm->show();
    LoginForm->raise();
    LoginForm->activateWindow();
    LoginForm->Edit1->setFocus();  // the first operator is chosen: the password is next
    const int rc = app.exec();
    destroyWindows();
    korvtDMForm->mainADOC.close();
    return rc;
}

}  // namespace yoga
