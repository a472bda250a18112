#pragma once
// Long work on the database file (a copy, a compaction) on a thread of its
// own, while the windows keep painting.

#include <QString>

#include <functional>

class QWidget;

namespace yoga::ui {

// Runs work on a worker thread and returns when it is done. Meanwhile this
// thread's event loop paints the windows and runs the timers; user input
// waits. What work throws is thrown here. Work touches no widget, and
// nothing else uses its connection meanwhile.
void runAside(const std::function<void()> &work);

// The same with a progress window (caption "提示信息", the text, a bar, no
// cancel button), shown when the work takes a while. Work reports how far
// it is from its thread.
using ProgressReport = std::function<void(qint64 done, qint64 total)>;
void runWithProgress(const QString &text, QWidget *parent,
                     const std::function<void(const ProgressReport &report)> &work);

}  // namespace yoga::ui
