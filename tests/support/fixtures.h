#pragma once
// What every test stands on: a fresh program folder with a new database and
// the data module open on it; and the rows tests put into it.

#include "data/dataset.h"
#include "data/db.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace yoga::test {

// The initial super-user password of test databases.
inline const QString kInitialPassword = QStringLiteral("0472");

// A temporary program folder holding data/yoga.qzd, made with the defaults.
class ProgramFolder {
public:
    ProgramFolder();
    QString path() const { return dir.path(); }
    QString file(const QString &relative) const;

private:
    QTemporaryDir dir;
};

// The data module open on a fresh database; the clock fixed at a known day.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    Db &db();
    std::unique_ptr<ProgramFolder> folder;
};

// Inserts a row into a table from column/value pairs (fixtures only).
void insertRow(Db &db, const QString &table, const Params &values);
// A row of the columns' defaults in each table (fixtures only).
void addDefaultRows(Db &db, const QStringList &tables);
// The eleven business journals (the cleanup's), by name.
extern const QStringList kJournals;
// A file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString &path);

// The fixtures' clock day (a Monday), set by DataTest at 10:30.
inline const QDate kToday(2026, 12, 21);

// A member "可用" named "会员" + card, mobile "139" + card, without birthday,
// card type or dates; extra columns override.
void addMember(Db &db, const QString &card, const Params &extra = {});
// A card type with its visits and days, discount 1; extra columns override.
void addCardType(Db &db, const QString &name, int visits, int days, const Params &extra = {});
// A free locker with its deposit, named number + "衣柜"; extra columns override.
// Returns its 编号.
qint64 addLocker(Db &db, const QString &number, double deposit = 50, const Params &extra = {});
// An employee with a job and a state.
void addStaff(Db &db, const QString &name, const QString &job, const QString &state = QStringLiteral("正常"));
// A goods row "商品" + code, unit "个", counted in stock, with its stock and
// purchase and sale prices 0; extra columns override.
void addGoods(Db &db, const QString &code, double stock, const Params &extra = {});
// A goods row's column; Null when the goods is not there.
QVariant goodsValue(Db &db, const QString &code, const QString &column);
void setReminderDays(Db &db, int birthday, int expiry, int locker);
// 其它设置's rate of points for membership days: P points buy D days.
void setMembershipRate(Db &db, int pointsPerUnit, int daysPerUnit);
// An event reminder of a card (kind 0..3, its stored time text and content),
// the member's name "会员" + card. Returns its 编号.
qint64 addEventReminder(Db &db, const QString &card, int kind, const QString &time, const QString &content);
// The first column of the first row, 0 when there is none.
qint64 scalar(Db &db, const QString &sql, const Params &params = {});
// A member's column; Null when the member is not there.
QVariant memberValue(Db &db, const QString &card, const QString &column);
// How many rows of a table carry the card number.
qint64 rowsOfCard(Db &db, const QString &table, const QString &card);
// One column of the rows a dataset shows, in its order.
QStringList shownValues(const Dataset &ds, const QString &column);

// The kill test: `runs` times, a forked child opens the database at path
// with key and runs step(db, 0), step(db, 1), … until it is killed with
// SIGKILL after a random delay up to maxDelayUs. The caller closes its own
// connection first (none crosses the fork) and checks the file afterwards.
void killRepeatedly(const QString &path, const QString &key, int runs, int maxDelayUs, unsigned seed,
                    const std::function<void(Db &db, int i)> &step);
// The same without a connection: the child runs step(0), step(1), … from
// its start (a start-up that opens the database itself).
void killRepeatedly(int runs, int maxDelayUs, unsigned seed, const std::function<void(int i)> &step);

// A write of `sql` to the database at path, in a child process that dies
// before its commit, as in a crash. onDisk: the change had reached the file,
// its journal synced first (a journal the engine rolls back); else only the
// journal was begun (one the engine ignores).
void cutOffWrite(const QString &path, const QString &key, const QString &sql, bool onDisk);

// A lesson package of a member: `lessons` bought and left, coach "王教练",
// item "瑜伽", price 100, bought today, no validity date; extra columns
// override. Returns its 编号.
qint64 addLessonPackage(Db &db, const QString &card, int lessons, const Params &extra = {});
// A package's column; Null when the package is not there.
QVariant packageValue(Db &db, qint64 id, const QString &column);

// The SHA-256 of a file's bytes (empty when it cannot be read).
QByteArray digest(const QString &path);
// The SHA-256 of a database's rows, every table in rowid order, read with
// the key (empty when it cannot be read): the same for two files that hold
// the same rows, whatever their pages (a rollback writes its pages anew).
QByteArray rowsDigest(const QString &path, const QString &key);

// While it lives, no file of this process may grow beyond kib KiB (when
// limited): a full disk for whatever is written meanwhile.
struct FileLimit {
    FileLimit(bool limited, int kib);
    ~FileLimit();
    long long saved[2];
};
// fn's result, run under such a limit.
template <typename F>
auto withFileLimit(bool limited, int kib, F &&fn) {
    FileLimit limit(limited, kib);
    return fn();
}

// Runs fn in a child process in which `folder` is a file system of its own:
// a tmpfs of sizeKiB, filled by fill, then made read-only when asked.
// Returns fn's text, or nullopt where this system lets no process mount one
// (the test then says so and skips).
std::optional<QString> inOwnFileSystem(const QString &folder, int sizeKiB, bool readOnly,
                                       const std::function<void()> &fill, const std::function<QString()> &fn);

}  // namespace yoga::test
