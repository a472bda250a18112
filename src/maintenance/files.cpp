#include "maintenance/files.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace yoga {

QString systemReason(int error) {
    switch (error) {
    case ENOENT: return QStringLiteral("文件或文件夹不存在");
    case ENOTDIR: return QStringLiteral("路径中有一项不是文件夹");
    case EACCES: case EPERM: return QStringLiteral("没有权限");
    case ENOSPC: case EDQUOT: case EFBIG: return QStringLiteral("磁盘空间不足");
    case EROFS: return QStringLiteral("磁盘是只读的");
    case EISDIR: return QStringLiteral("这是一个文件夹，不是文件");
    default: return QString::fromLocal8Bit(strerror(error));
    }
}

bool syncFolder(const QString &folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

namespace {
bool writeAll(int fd, const char *data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

QString cannotRead(const QString &path, int error) {
    return QStringLiteral("无法读取") + path + QStringLiteral("：") + systemReason(error);
}
QString cannotWrite(const QString &path, int error) {
    return QStringLiteral("无法写入") + path + QStringLiteral("：") + systemReason(error);
}
}  // namespace

QString copyFileDurably(const QString &from, const QString &to, const CopyProgress &progress) {
    const QString folder = QFileInfo(to).absolutePath();
    const QByteArray folderName = QFile::encodeName(folder);
    struct stat fs {};
    if (::stat(folderName.constData(), &fs) != 0) return cannotWrite(folder, errno);
    if (!S_ISDIR(fs.st_mode)) return cannotWrite(folder, ENOTDIR);
    // A folder marked read-only is refused also for a user the system would let write it.
    if (!(fs.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) return cannotWrite(folder, EACCES);

    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return cannotRead(from, errno);
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(in);
        return cannotRead(from, e);
    }
    const QByteArray tmp = QFile::encodeName(to + QStringLiteral(".tmp"));
    ::unlink(tmp.constData());  // left by a copy that was cut off
    const int out = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int e = errno;
        ::close(in);
        return cannotWrite(to, e);
    }
    ::posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);
    // The pages of the file about to be replaced are of no more use.
    if (const int old = ::open(QFile::encodeName(to).constData(), O_RDONLY | O_CLOEXEC); old >= 0) {
        ::posix_fadvise(old, 0, 0, POSIX_FADV_DONTNEED);
        ::close(old);
    }

    QString failure;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 copied = 0;
    // The copy goes to the disk piece by piece as it is written, and each
    // piece on disk leaves the cache: memory never fills with a whole file
    // of dirty pages that the final fsync then writes at once.
    constexpr qint64 kPiece = 8 << 20;
    qint64 handed = 0, settled = 0;  // handed to the disk, and on disk and dropped
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), size_t(buffer.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failure = cannotRead(from, errno);
            break;
        }
        if (n == 0) break;
        if (!writeAll(out, buffer.constData(), n)) {
            failure = cannotWrite(to, errno);
            break;
        }
        copied += n;
        if (copied - handed >= kPiece) {
            ::sync_file_range(out, handed, copied - handed, SYNC_FILE_RANGE_WRITE);
            if (handed > settled) {
                ::sync_file_range(out, settled, handed - settled,
                                  SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
                ::posix_fadvise(out, settled, handed - settled, POSIX_FADV_DONTNEED);
                settled = handed;
            }
            handed = copied;
        }
        if (progress) progress(copied, st.st_size);
    }
    if (failure.isEmpty() && copied != st.st_size) failure = cannotRead(from, EIO);  // changed size meanwhile
    if (failure.isEmpty() && ::fsync(out) != 0) failure = cannotWrite(to, errno);
    if (::close(out) != 0 && failure.isEmpty()) failure = cannotWrite(to, errno);
    ::close(in);
    if (failure.isEmpty() && ::rename(tmp.constData(), QFile::encodeName(to).constData()) != 0)
        failure = cannotWrite(to, errno);
    if (!failure.isEmpty()) {
        ::unlink(tmp.constData());
        return failure;
    }
    if (!syncFolder(folder)) return cannotWrite(folder, errno);
    return {};
}

}  // namespace yoga
