#include "app/exitbackup.h"

#include "data/clock.h"
#include "data/config.h"
#include "data/korvtdm.h"
#include "ui/messages.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace yoga {

QString exitBackupName(const QDate &today) {
    return QStringLiteral("yoga") + today.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".qzb");
}

QString exitBackupFailedText(const QString &folder) {
    return QStringLiteral("退出时的数据库自动备份没有完成，请检查备份文件夹：") + folder;
}

namespace {
bool writeAll(int fd, const char *data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

bool syncFolder(const QString &folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Copy beside the target, on disk before it is renamed over the day's
// earlier backup: the name only ever holds a complete copy.
bool copyThroughTemporary(const QString &from, const QString &to, const BackupProgress &progress) {
    const QString tmp = to + QStringLiteral(".tmp");
    const QByteArray tmpName = QFile::encodeName(tmp);
    ::unlink(tmpName.constData());
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    const int out = ::fstat(in, &st) == 0
                        ? ::open(tmpName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)  // owner only
                        : -1;
    if (out < 0) {
        ::close(in);
        return false;
    }
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 copied = 0;
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), size_t(buffer.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (!writeAll(out, buffer.constData(), n)) {
            ok = false;
            break;
        }
        copied += n;
        if (progress) progress(copied, st.st_size);
    }
    ok = ok && copied == st.st_size && ::fsync(out) == 0;
    ok = (::close(out) == 0) && ok;
    ::close(in);
    if (ok) ok = ::rename(tmpName.constData(), QFile::encodeName(to).constData()) == 0;
    if (!ok) ::unlink(tmpName.constData());
    return ok;
}

QDate createdDate(const QFileInfo &fi) {
    QDateTime t = fi.birthTime();
    if (!t.isValid()) t = fi.lastModified();
    return t.toUTC().date();
}
}  // namespace

bool writeExitBackup(const QString &databaseFile, const QString &folder, const QDate &today,
                     const BackupProgress &progress) {
    QDir dir(folder);
    if (!dir.exists()) {
        QDir parent = QFileInfo(QDir::cleanPath(folder)).dir();
        if (!parent.exists() || !parent.mkdir(QFileInfo(QDir::cleanPath(folder)).fileName())) return false;
    }
    if (!QFileInfo(databaseFile).isFile()) return false;
    const QString target = dir.filePath(exitBackupName(today));
    // Old copies go only once the new one is on disk under its name.
    if (!copyThroughTemporary(databaseFile, target, progress) || !syncFolder(dir.absolutePath())) return false;
    const QDate limit = today.addDays(-30);
    const QFileInfoList entries = dir.entryInfoList({QStringLiteral("*.qzb")},
                                                    QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : entries) {
        if (!fi.isFile() || fi.absoluteFilePath() == QFileInfo(target).absoluteFilePath()) continue;
        const QDate created = createdDate(fi);
        if (created.isValid() && limit > created) QFile::remove(fi.absoluteFilePath());
    }
    return true;
}

void AutoBackupOnExit() {
    const QString file = korvtDMForm->mainADOC.isOpen() ? korvtDMForm->mainADOC.path() : Config::databasePath();
    korvtDMForm->mainADOC.close();
    const QString folder = Config::exitBackupFolder();
    const QDate today = Clock::today();

    // The copy runs beside the event loop, so that what is on screen keeps
    // painting; a progress window tells a long copy.
    std::atomic<qint64> copied{0}, total{0};
    std::atomic<bool> finished{false};
    bool ok = false;
    std::thread worker([&] {
        ok = writeExitBackup(file, folder, today, [&](qint64 done, qint64 size) {
            copied = done;
            total = size;
        });
        finished = true;
    });
    QProgressDialog progress(QStringLiteral("正在备份数据库，请稍候……"), QString(), 0, 1000);
    progress.setObjectName(QStringLiteral("exitBackupProgress"));
    progress.setWindowTitle(QStringLiteral("提示信息"));
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(300);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (total > 0) progress.setValue(int(copied * 1000 / total));
        if (finished) loop.quit();
    });
    poll.start(20);
    if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    progress.close();
    if (!ok) ui::warning(exitBackupFailedText(folder));
}

}  // namespace yoga
