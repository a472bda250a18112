/*
 * Keeps the calling thread's event loop turning while a second thread does the work, then joins
 * it. Both entry points go through run(); the progress variant adds a tick that moves the bar from
 * two atomic counters, so the worker's reports touch no widget.
 */
#include "ui/background.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <exception>
#include <thread>

namespace yoga::ui {

namespace {
void run(const std::function<void()> &work, const std::function<void()> &tick) {
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (tick) tick();
        if (finished) loop.quit();
    });
    poll.start(50);
    if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The join has to precede the return, because the worker uses these locals by reference. It
    // also makes failure complete before it is read.
    worker.join();
    if (failure) std::rethrow_exception(failure);
}
}  // namespace

void runAside(const std::function<void()> &work) { run(work, {}); }

void runWithProgress(const QString &text, QWidget *parent,
                     const std::function<void(const ProgressReport &report)> &work) {
    std::atomic<qint64> done{0}, total{0};
    QProgressDialog progress(text, QString(), 0, 1000, parent);
    progress.setObjectName(QStringLiteral("ProgressDialog"));
    progress.setWindowTitle(QStringLiteral("提示信息"));
    // Not modal: a modal one would take the operator's input in setValue().
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(300);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    run([&] { work([&](qint64 d, qint64 t) { done = d, total = t; }); },
        [&] {
            // The bar ends at 1000, so 250 of 2000 shows as 125. Until a total is reported it
            // stays put, which also avoids dividing by zero.
            if (total > 0) progress.setValue(int(done * 1000 / total));
        });
    progress.close();
}

}  // namespace yoga::ui
