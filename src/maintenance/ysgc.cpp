/*
 * Covers a long database operation with a small window that cannot be closed until the work ends.
 * wait closes the datasets, shows the window, runs the work aside and then hides the window again,
 * reopening the datasets when the work reports no change. The flag working links wait with
 * closeEvent.
 */
#include "maintenance/ysgc.h"

#include "data/korvtdm.h"
#include "ui/background.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace yoga {

TysgcForm *ysgcForm = nullptr;

TysgcForm::TysgcForm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("ysgcForm"));
    setWindowTitle(QStringLiteral("压缩数据"));
    setFixedSize(320, 80);
    Panel1 = new QLabel(QStringLiteral("正在压缩，请稍候......"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A label does not fill its background by default, so the green set below would not show
    // without this.
    Panel1->setAutoFillBackground(true);
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, QColor(192, 255, 192));  // light green
    p.setColor(QPalette::WindowText, Qt::black);
    Panel1->setPalette(p);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(Panel1);
}

void TysgcForm::wait(const QString &caption, const QString &text, const std::function<bool()> &work) {
    setWindowTitle(caption);
    Panel1->setText(text);
    // Centres by subtracting half the window: on a 1920 by 1080 screen at the origin, (959, 539)
    // less (159, 39) puts the corner at (800, 500).
    if (QScreen *s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
    const QVector<Dataset *> wereOpen = korvtDMForm->closeDatasets();
    working = true;
    show();
    raise();
    // User input is held back here, so a click cannot start something else between closing the
    // datasets and the start of the work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);  // so that it paints
    bool changed = true;
    try {
        ui::runAside([&] { changed = work(); });
    } catch (...) {
        working = false;
        hide();
        throw;
    }
    working = false;
    hide();
    if (!changed)
        for (Dataset *d : wereOpen) d->reopen();
}

void TysgcForm::closeEvent(QCloseEvent *e) {
    // hide() sends no close event, so wait can still take the window down itself.
    if (working) e->ignore();  // stays up until the work is done
    else QWidget::closeEvent(e);
}

}  // namespace yoga
