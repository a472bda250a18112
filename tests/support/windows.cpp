/*
 * Drives windows from inside the event loop: a modal window blocks the test's own code, so 5 ms
 * timers look through the top-level widgets and act on what has appeared. A wait or a message box
 * watcher must therefore exist before the step that opens the window. Waits that have not fired
 * are kept in one shared list, which the fixture empties at teardown.
 */
#include "support/windows.h"

#include "access/session.h"
#include "app/startup.h"
#include "printing/quickrep.h"
#include "ui/grid.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace yoga::test {

namespace {
// Waits that never saw their window end with their test, not in a later one.
QList<QPointer<QTimer>> &pendingWaits() {
    static QList<QPointer<QTimer>> list;
    return list;
}
void dropPendingWaits() {
    // A wait that already fired has deleted its timer, so its QPointer is null and the delete does
    // nothing.
    for (const QPointer<QTimer> &t : pendingWaits()) delete t.data();
    pendingWaits().clear();
}
}  // namespace

void WindowTest::SetUp() {
    DataTest::SetUp();
    createWindows();
    setOperatorName(QStringLiteral("超级用户"));
}

void WindowTest::TearDown() {
    // Goes first, so that no wait can fire on a window while the windows are destroyed.
    dropPendingWaits();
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
        // Marked before anything else, as the box may still be visible at the next tick and would
        // use up a second answer.
        box->setProperty("answered", true);
        texts.append(box->text());
        if (onBox) onBox(box->text());
        captions.append(box->windowTitle());
        // With answers {false}, the first box gets Cancel and each later one OK.
        const bool ok = answers.isEmpty() ? true : answers.takeFirst();
        QPushButton *b = box->findChild<QPushButton *>(ok ? QStringLiteral("OK") : QStringLiteral("Cancel"));
        if (!b) b = box->findChild<QPushButton *>(QStringLiteral("OK"));
        QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
    }
}

printing::Document previewed(QuickRep *report, const std::function<void()> &step) {
    printing::Document doc;
    bool shown = false;
    whenShown(QStringLiteral("PaskPreview"), [&](QWidget *w) {
        shown = true;
        doc = report->prepare();
        w->close();
    });
    step();
    EXPECT_TRUE(shown);
    return doc;
}

void whenShown(const QString &objectName, std::function<void(QWidget *)> fn) {
    auto *t = new QTimer;
    pendingWaits().append(t);
    QObject::connect(t, &QTimer::timeout, [t, objectName, fn] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == objectName && w->isVisible()) {
                // Stopped before fn, which may run an event loop where the timer would fire again;
                // deleted later, because its own slot is still running.
                t->stop();
                t->deleteLater();
                fn(w);
                return;
            }
    });
    t->start(5);
}

QWidget *focusIn(QWidget *window) {
    QWidget *f = QApplication::focusWidget();
    return f && f->window() == window ? f : window->focusWidget();
}

void pressKeys(QWidget *window, std::initializer_list<Qt::Key> keys) {
    for (Qt::Key key : keys) {
        // Looked up anew for each key, since the key before may have moved the focus.
        QWidget *at = focusIn(window);
        QTest::keyClick(at ? at : window, key);
    }
}

void clickCell(ui::DBGrid *grid, int row, const QString &column) {
    const int c = column.isEmpty() ? 0 : int(grid->dataset()->columns().indexOf(column));
    Q_EMIT grid->clicked(static_cast<QTableView *>(grid)->model()->index(row, c));
}

Unwanted::Unwanted(QDialog *d) : dialog(d) { dialog->installEventFilter(this); }

Unwanted::~Unwanted() { dialog->removeEventFilter(this); }

bool Unwanted::eventFilter(QObject *, QEvent *event) {
    if (event->type() == QEvent::Show) {
        ++shown;
        // Queued, so the dialog finishes showing before it is rejected.
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    }
    return false;
}

}  // namespace yoga::test
