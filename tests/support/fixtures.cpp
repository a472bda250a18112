#include "support/fixtures.h"

#include "access/login.h"
#include "app/clock.h"
#include "app/config.h"
#include "app/startup.h"
#include "data/korvtdm.h"
#include "data/newdatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace yoga::test {

namespace {
// One database per test program, copied for each test: hashing the super
// user's password is the slow part of making one.
QString templateDatabase() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("template.qzd"));
        createDatabase(p, QStringLiteral("pq53zs41mebv"), kInitialPassword);
        return p;
    }();
    return path;
}
}  // namespace

namespace {
// Waits that never saw their window end with their test, not in a later one.
QList<QPointer<QTimer>> &pendingWaits() {
    static QList<QPointer<QTimer>> list;
    return list;
}
void dropPendingWaits() {
    for (const QPointer<QTimer> &t : pendingWaits()) delete t.data();
    pendingWaits().clear();
}
}  // namespace

ProgramFolder::ProgramFolder() {
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    QFile::copy(templateDatabase(), file(QStringLiteral("data/yoga.qzd")));
    Config::setProgramFolder(dir.path());
    Config::writeIni(QStringLiteral("BackupFolder"), file(QStringLiteral("vmbak")));
}

QString ProgramFolder::file(const QString &relative) const { return QDir(dir.path()).filePath(relative); }

void DataTest::SetUp() {
    folder = std::make_unique<ProgramFolder>();
    Clock::set(QDateTime(QDate(2026, 12, 21), QTime(10, 30, 0)));
    const QString err = openDatabase();
    ASSERT_TRUE(err.isEmpty()) << err.toStdString();
    setOperatorName(QStringLiteral("超级用户"));
}

void DataTest::TearDown() {
    dropPendingWaits();
    // A fresh data module for the next test: no rows or filters carried over.
    delete korvtDMForm;
    korvtDMForm = nullptr;
    Clock::set({});
    folder.reset();
}

Db &DataTest::db() { return korvtDMForm->mainADOC; }

void WindowTest::SetUp() {
    DataTest::SetUp();
    createWindows();
    setOperatorName(QStringLiteral("超级用户"));
}

void WindowTest::TearDown() {
    destroyWindows();
    DataTest::TearDown();
}

MessageBoxes::MessageBoxes() : timer(new QTimer) {
    QObject::connect(timer, &QTimer::timeout, [this] { poll(); });
    timer->start(5);
}

MessageBoxes::~MessageBoxes() { delete timer; }

void MessageBoxes::poll() {
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box || !box->isVisible() || box->property("answered").toBool()) continue;
        box->setProperty("answered", true);
        texts.append(box->text());
        if (onBox) onBox(box->text());
        captions.append(box->windowTitle());
        const bool ok = answers.isEmpty() ? true : answers.takeFirst();
        QPushButton *b = box->findChild<QPushButton *>(ok ? QStringLiteral("OK") : QStringLiteral("Cancel"));
        if (!b) b = box->findChild<QPushButton *>(QStringLiteral("OK"));
        QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
    }
}

void whenShown(const QString &objectName, std::function<void(QWidget *)> fn) {
    auto *t = new QTimer;
    pendingWaits().append(t);
    QObject::connect(t, &QTimer::timeout, [t, objectName, fn] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == objectName && w->isVisible()) {
                t->stop();
                t->deleteLater();
                fn(w);
                return;
            }
    });
    t->start(5);
}

void insertRow(Db &db, const QString &table, const Params &values) {
    QStringList cols, names;
    Params ps;
    int i = 0;
    for (const Param &p : values) {
        cols << QStringLiteral("[") + p.name + QStringLiteral("]");
        const QString n = QStringLiteral("p%1").arg(i++);
        names << QStringLiteral(":") + n;
        ps.append({n, p.value});
    }
    db.exec(QStringLiteral("insert into [") + table + QStringLiteral("] (") + cols.join(',') +
                QStringLiteral(") values (") + names.join(',') + QStringLiteral(")"),
            ps);
}

}  // namespace yoga::test
