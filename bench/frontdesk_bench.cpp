// The front desk's paths on a large club, each beside its floor: the fewest
// statements that give the same screen, prepared once and run through the
// C API with every column read.
//
//   bash scripts/build.sh
//   QT_QPA_PLATFORM=offscreen build/yoga-bench
//
// The club (100,000 members, 5,000,000 visits, bench/desk.h) is made once at
// $YOGA_BENCH_DB (default /tmp/yoga-bench.qzd) and copied for the run; the copy
// gets a few thousand lockers and event reminders so that every reminder rule
// has rows.
// At the end a table gives each path's median, its floor's and the ratio.

#include "access/login.h"
#include "app/exitbackup.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "bench/desk.h"
#include "bench/generate.h"
#include "bench/turns.h"
#include "data/clock.h"
#include "data/config.h"
#include "data/korvtdm.h"
#include "frontdesk/checkin.h"
#include "frontdesk/deskpanel.h"
#include "frontdesk/frontdesk.h"
#include "frontdesk/hydj.h"
#include "frontdesk/mrtx.h"
#include "frontdesk/reminders.h"
#include "settings/inputmethod.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <type_traits>
#include <cstring>
#include <map>
#include <vector>

using namespace yoga;

namespace {
using bench::desk;
using bench::kMembers;
const QString kKey = QStringLiteral("pq53zs41mebv");
// The same day as the clock set in bench/desk.cpp; the floors' rules and texts below spell it out
// again as 2026 and 12-21, so all of them must change together.
const QDate kToday(2026, 12, 21);

// Scatters consecutive numbers over the club: 7919 shares no factor with 100,000, so numbers below
// 100,000 all give different members. For i = 13, 102,947 wraps to member 2947. The product is
// taken in 64 bits so that a large i does not overflow.
QString someCard(int i) { return bench::cardNumber(int((qint64(i) * 7919) % kMembers)); }

// Lockers rented to every 40th member, some temporary, expiring around today;
// event reminders of the four kinds on every 25th member: added once to the
// club of the run, so that every reminder rule has rows.
void addDeskRows() {
    // The desk is made once per run, so a second pass would insert the same lockers and reminders
    // again and change the row counts between benchmarks.
    static bool added = false;
    if (added) return;
    added = true;
    Db &db = korvtDMForm->mainADOC;
    Transaction t(db);
    // Gives 2,500 lockers. The expiry runs from 30 days before today to 29 after: locker 35
    // (member 1400) expires on 2026-12-26. Every tenth is temporary, which the reminder rules
    // leave out.
    for (int i = 0; i < kMembers; i += 40) {
        const int n = i / 40;
        db.exec(QStringLiteral("insert into [衣柜设置] ([衣柜编号],[衣柜名称],[状态],[会员卡号],[会员姓名],[到期日期],[临时出租]) "
                               "values (:no,:no,'已租',:k,:n,:d,:tmp)"),
                {{QStringLiteral("no"), QStringLiteral("G%1").arg(n, 5, 10, QLatin1Char('0'))},
                 {QStringLiteral("k"), bench::cardNumber(i)},
                 {QStringLiteral("n"), QStringLiteral("会员%1").arg(i)},
                 {QStringLiteral("d"), kToday.addDays(n % 60 - 30)},
                 {QStringLiteral("tmp"), n % 10 == 0}});
        // The link is kept on both sides: the panel finds the locker it shows through the number
        // in the member's row, and the rented one through the card in the locker's row.
        db.exec(QStringLiteral("update [会员信息] set [衣柜编号]=:no where [会员卡号]=:k"),
                {{QStringLiteral("no"), QStringLiteral("G%1").arg(n, 5, 10, QLatin1Char('0'))},
                 {QStringLiteral("k"), bench::cardNumber(i)}});
    }
    // One due time for each kind, in the order of the kind's number: a full date and time, a time
    // of day, a day of the month, a month and day.
    const QString times[] = {QStringLiteral("2026-12-21 09:00:00"), QStringLiteral("08:30:00"),
                             QStringLiteral("21 10:00:00"), QStringLiteral("12-21 10:00:00")};
    // Four neighbouring rows take the four kinds in turn and share i / 100, so whole groups of
    // four are due or not: 0 to 75 get the times above, 100 to 275 the old date, 300 to 375 the
    // times again. Kind 1 is due whatever its text.
    for (int i = 0; i < kMembers; i += 25) {
        const int kind = (i / 25) % 4;
        db.exec(QStringLiteral("insert into [事件提醒] ([会员卡号],[会员姓名],[提醒类型],[提醒时间],[提醒内容]) "
                               "values (:k,:n,:t,:s,'回访')"),
                {{QStringLiteral("k"), bench::cardNumber(i)},
                 {QStringLiteral("n"), QStringLiteral("会员%1").arg(i)},
                 {QStringLiteral("t"), kind},
                 {QStringLiteral("s"), (i / 100) % 3 == 0 ? times[kind] : QStringLiteral("2025-01-01 09:00:00")}});
    }
    t.commit();
}

// The club of the run with the desk's own rows.
bench::Desk &frontDeskClub() {
    // The desk comes first: the rows are added through the data module's connection, which is open
    // only after the desk is made.
    bench::Desk &d = desk();
    addDeskRows();
    return d;
}

// --- The floors' plumbing: statements prepared once, every column read.

struct Stmt {
    // Owns the prepared statement and finalizes it. It must be built in place and not copied,
    // since a copy would finalize the same handle again. It must also go before its connection is
    // closed.
    sqlite3_stmt *st = nullptr;
    Stmt(sqlite3 *db, const char *sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) qFatal("%s: %s", sql, sqlite3_errmsg(db));
    }
    ~Stmt() { sqlite3_finalize(st); }
    Stmt &text(int i, const QByteArray &v) {
        // SQLite takes its own copy of the text, so a temporary may be bound and the statement run
        // after it is gone.
        sqlite3_bind_text(st, i, v.constData(), v.size(), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt &integer(int i, qint64 v) {
        sqlite3_bind_int64(st, i, v);
        return *this;
    }
    // Steps to the end reading every column; returns the rows, calling row(st) on each.
    template <typename F>
    int run(F &&row) {
        // A statement can be run again and again: the reset at the end rewinds it but keeps its
        // bound values, so callers bind only what changes.
        int rows = 0;
        const int n = sqlite3_column_count(st);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                // Each value is read in the type it is stored in, so that the floor pays for no
                // conversion. Nulls and blobs are passed over.
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, c)); break;
                case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, c)); break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                    benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
                    break;
                default: break;
                }
            }
            // Called while the statement still stands on the row, so the callback can read
            // columns; pointers it gets from them are valid only until the next step, and text
            // must be copied out.
            row(st);
            ++rows;
        }
        // Anything but a normal end, such as a busy database or a failed constraint, stops the
        // run, so a floor cannot look fast because it did nothing.
        if (rc != SQLITE_DONE) qFatal("%s", sqlite3_errmsg(sqlite3_db_handle(st)));
        sqlite3_reset(st);
        return rows;
    }
    int run() {
        return run([](sqlite3_stmt *) {});
    }
};

void execSql(sqlite3 *db, const char *sql) {
    char *err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) qFatal("%s: %s", sql, err);
}

// A null column gives an empty array, so callers can test for an empty value without asking for
// the column's type.
QByteArray columnText(sqlite3_stmt *st, int c) {
    return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
}

// Finds a column of a "select *" by name, so the floors do not depend on the table's column order.
// The match is exact, and a missing name ends the run.
int columnIndex(sqlite3_stmt *st, const char *name) {
    for (int c = 0; c < sqlite3_column_count(st); ++c)
        if (std::strcmp(sqlite3_column_name(st, c), name) == 0) return c;
    qFatal("no column %s", name);
}

// The panel of one member: the settings, the member, the card type, the
// locker shown, the rented locker and the events of the reminders, the
// visits (numbered here), and the grids' six queries, in one read transaction.
struct PanelFloor {
    sqlite3 *db;
    Stmt settings, member, type, locker, rented, events, visits, leaves, payments, packages, lessons, consumption,
        exchanges;
    explicit PanelFloor(sqlite3 *h)
        : db(h),
          settings(h, "select * from [其它设置]"),
          member(h, "select * from [会员信息] where [会员卡号]=?1"),
          type(h, "select * from [会员卡类型] where [类型名称]=?1"),
          locker(h, "select * from [衣柜设置] where [衣柜编号]=?1"),
          rented(h, "select [到期日期] from [衣柜设置] where [会员卡号]=?1 and [状态]='已租' and [临时出租]=0 order by [编号]"),
          events(h, "select * from [事件提醒] where [会员卡号]=?1 order by [提醒类型],[编号]"),
          visits(h, "select * from [会员登记] where [会员卡号]=?1 order by [登记时间],[编号]"),
          leaves(h, "select [编号],[请假日期] as [登记日期],[开始日期],[结束日期],[请假天数],[备注],[操作员] from [会员请假] "
                    "where [会员卡号]=?1 order by [请假日期] DESC"),
          payments(h, "select [充值日期],[充值金额],[优惠金额],[充值说明],[操作员],[备注] from [会员充值] "
                      "where [会员卡号]=?1 order by [充值日期] DESC"),
          packages(h, "select [教练姓名],[项目名称],[剩余数量] as [数量],[有效日期],[状态] from [购买私教] "
                      "where [会员卡号]=?1 and [剩余数量]<>0 order by [有效日期]"),
          lessons(h, "select [消费日期],[消费数量],[教练],[项目名称],[备注],[操作员] from [私教消费] "
                     "where [会员卡号]=?1 order by [消费日期] DESC"),
          consumption(h, "select [消费日期],[商品编号],[商品名称],[单位],[数量],([单价]*[折扣率]) as [折后价],[总金额],[操作员] "
                         "from [会员消费] where [会员卡号]=?1 order by [消费日期] DESC"),
          exchanges(h, "select [编号],[商品编号],[商品名称],[兑换日期],[数量],[兑换积分],[备注] from [兑换商品] "
                       "where [会员卡号]=?1 order by [兑换日期] DESC") {}

    void run(const QByteArray &card) {
        // The reads share one transaction, so SQLite takes its read lock once and every query sees
        // the same state of the database.
        execSql(db, "BEGIN");
        settings.run();
        QByteArray typeName, lockerNo;
        const int typeCol = columnIndex(member.st, "会员类型"), lockerCol = columnIndex(member.st, "衣柜编号");
        // The card type and the locker number come from the member's row, so this query has to run
        // before the two that are bound to them. For an unknown card both stay empty.
        member.text(1, card).run([&](sqlite3_stmt *st) {
            typeName = columnText(st, typeCol);
            lockerNo = columnText(st, lockerCol);
        });
        type.text(1, typeName).run();
        // A member without a locker costs no query here.
        if (!lockerNo.isEmpty()) locker.text(1, lockerNo).run();
        rented.text(1, card).run();
        events.text(1, card).run();
        struct Numbered {
            int number;
            sqlite3_int64 id;
        };
        std::vector<Numbered> list;
        // Visits are numbered from 1 in time order, with the row number deciding between equal
        // times. The size is read before the row is added, so the first one gets 0 + 1.
        visits.text(1, card).run([&](sqlite3_stmt *st) { list.push_back({int(list.size()) + 1, sqlite3_column_int64(st, 0)}); });
        benchmark::DoNotOptimize(list.data());
        for (Stmt *s : {&leaves, &payments, &packages, &lessons, &consumption, &exchanges}) s->text(1, card).run();
        execSql(db, "COMMIT");
    }
};

// --- The daily reminder rules in plain C for the floor.

int daysFromCivil(int y, int m, int d) {  // days since 1970-01-01
    // January and February count as the end of the year before, which puts the leap day last in
    // its year. For 1970-01-01 the year becomes 1969: era 4, year 369 of the era, day 306 of the
    // year, together 719,468, and the offset taken off at the end leaves 0.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int monthDays(int y, int m) {
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table directly, so callers check that it is from 1 to 12 first, in the
    // same condition.
    return m == 2 && leap(y) ? 29 : d[m - 1];
}
bool digits(const unsigned char *s, int n) {
    for (int i = 0; i < n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}
// Does not check its input: callers test the length and then digits() on the same characters
// before calling it.
int num(const unsigned char *s, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) v = v * 10 + (s[i] - '0');
    return v;
}
// Today as a day number, worked out once, so each rule below is a plain subtraction.
const int kTodayDays = daysFromCivil(2026, 12, 21);

// birthday_due(mm-dd, lead)
void birthdayDue(sqlite3_context *ctx, int, sqlite3_value **v) {
    // The text is asked for before its length, since reading a value as text may convert it and
    // change the byte count. A null value gives a null pointer and is not due.
    const unsigned char *s = sqlite3_value_text(v[0]);
    const int n = sqlite3_value_bytes(v[0]);
    int ok = 0;
    if (s && n == 5 && s[2] == '-' && digits(s, 2) && digits(s + 3, 2)) {
        int m = num(s, 2), d = num(s + 3, 2);
        // In a year without a leap day, a birthday on 02-29 is kept on 02-28.
        if (m == 2 && d == 29 && !leap(2026)) d = 28;
        if (m >= 1 && m <= 12 && d >= 1 && d <= monthDays(2026, m)) {
            // With today at 12-21, a birthday on 12-25 is 4 days ahead and due when the lead is 4
            // or more; 12-20 gives -1 and is not due.
            const int ahead = daysFromCivil(2026, m, d) - kTodayDays;
            ok = ahead >= 0 && ahead <= sqlite3_value_int(v[1]);
        }
    }
    sqlite3_result_int(ctx, ok);
}
// expiry_due(date text, lead)
void expiryDue(sqlite3_context *ctx, int, sqlite3_value **v) {
    const unsigned char *s = sqlite3_value_text(v[0]);
    const int n = sqlite3_value_bytes(v[0]);
    int ok = 0;
    // Only the first ten characters count, so a date with or without a time gives the same answer.
    // A shorter or malformed text is not due.
    if (s && n >= 10 && s[4] == '-' && s[7] == '-' && digits(s, 4) && digits(s + 5, 2) && digits(s + 8, 2)) {
        const int y = num(s, 4), m = num(s + 5, 2), d = num(s + 8, 2);
        // There is no lower limit, so what has already expired stays due. With a lead of 5, both
        // 2026-12-26 and 2025-01-01 are due, and 2026-12-27 is not.
        if (m >= 1 && m <= 12 && d >= 1 && d <= monthDays(y, m))
            ok = daysFromCivil(y, m, d) - kTodayDays <= sqlite3_value_int(v[1]);
    }
    sqlite3_result_int(ctx, ok);
}
// event_due(kind, time text)
void eventDue(sqlite3_context *ctx, int, sqlite3_value **v) {
    const int kind = sqlite3_value_int(v[0]);
    const unsigned char *s = sqlite3_value_text(v[1]);
    const int n = sqlite3_value_bytes(v[1]);
    int ok = 0;
    // Kind 1 is due every day, even with no text. Kind 0 must fall within today, and comparing
    // texts is enough because a full date and time sorts in time order. Kind 2 compares the day of
    // the month and kind 3 the first five characters, month and day. Other kinds are not due.
    if (kind == 1) ok = 1;
    else if (kind == 0 && s) ok = std::strcmp(reinterpret_cast<const char *>(s), "2026-12-21 00:00:00") >= 0 &&
                                  std::strcmp(reinterpret_cast<const char *>(s), "2026-12-21 23:59:59") <= 0;
    else if (kind == 2 && s && n >= 2 && digits(s, 2)) ok = num(s, 2) == 21;
    else if (kind == 3 && s && n >= 5) ok = std::memcmp(s, "12-21", 5) == 0;
    sqlite3_result_int(ctx, ok);
}

// The daily reminder list rebuilt by one insert per rule, with the date rules run inside SQLite as
// C functions, so no row travels to the program and back.
struct DailyFloor {
    sqlite3 *db;
    // The order matters: members are built as declared, and the initializer of clear registers the
    // C functions. The statements after it name those functions and could not be prepared without
    // them.
    Stmt clear, birthdays, expiries, lockers, events, read;
    explicit DailyFloor(sqlite3 *h)
        : db(h),
          clear((define(h), h), "delete from [每日提醒]"),
          birthdays(h, "insert into [每日提醒] ([会员卡号],[会员姓名],[提醒类型],[提醒时间],[移动电话],[提醒内容]) "
                       "select [会员卡号],[会员姓名],'会员生日提醒',[会员生日],[移动电话],'会员生日提醒' from [会员信息] "
                       "where birthday_due([会员生日],?1)"),
          expiries(h, "insert into [每日提醒] ([会员卡号],[会员姓名],[提醒类型],[提醒时间],[移动电话],[提醒内容]) "
                      "select [会员卡号],[会员姓名],'会员到期提醒',substr([到期日期],1,10),[移动电话],'会员到期提醒' "
                      "from [会员信息] where [会员状态]='可用' and expiry_due([到期日期],?1)"),
          lockers(h, "insert into [每日提醒] ([会员卡号],[会员姓名],[提醒类型],[提醒时间],[移动电话],[提醒内容]) "
                     "select l.[会员卡号],l.[会员姓名],'衣柜到期提醒',substr(l.[到期日期],1,10),ifnull(m.[移动电话],''),"
                     "'衣柜到期提醒' from [衣柜设置] l left join [会员信息] m on m.[会员卡号]=l.[会员卡号] "
                     "where l.[状态]='已租' and l.[临时出租]=0 and expiry_due(l.[到期日期],?1)"),
          events(h, "insert into [每日提醒] ([会员卡号],[会员姓名],[提醒类型],[提醒时间],[移动电话],[提醒内容]) "
                    "select e.[会员卡号],e.[会员姓名],'事件提醒',e.[提醒时间],ifnull(m.[移动电话],''),e.[提醒内容] "
                    "from [事件提醒] e left join [会员信息] m on m.[会员卡号]=e.[会员卡号] "
                    "where event_due(e.[提醒类型],e.[提醒时间]) order by e.[提醒类型],e.[编号]"),
          read(h, "select * from [每日提醒]") {}
    // The functions belong to this one connection. They are marked deterministic because their
    // answer depends on the arguments alone, today being a constant.
    static void define(sqlite3 *h) {
        sqlite3_create_function(h, "birthday_due", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, birthdayDue, nullptr, nullptr);
        sqlite3_create_function(h, "expiry_due", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, expiryDue, nullptr, nullptr);
        sqlite3_create_function(h, "event_due", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, eventDue, nullptr, nullptr);
    }
    int run(const ReminderDays &days) {
        // Takes the write lock at once, as the first statement already writes.
        execSql(db, "BEGIN IMMEDIATE");
        // The old list goes first, in the same transaction, so repeated runs give the same rows
        // and do not pile up.
        clear.run();
        birthdays.integer(1, days.birthday).run();
        expiries.integer(1, days.expiry).run();
        lockers.integer(1, days.locker).run();
        events.run();
        execSql(db, "COMMIT");
        // The finished list is read back as the reminder window would need it, and its length lets
        // the caller compare it with the program's.
        return read.run();
    }
};

// --- The program's paths, as the handlers run them.

// 确定 in the check-in dialog: the visit recorded and the panel refreshed.
void confirmedCheckInWrites(const QString &card) { RecordAndShowCheckIn(card, QString()); }

// Events until a window has painted itself once.
struct FirstPaint : QObject {
    // Stays true once set, so an object serves for one wait; each use below makes a new one.
    bool painted = false;
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint) painted = true;
        // False lets the event go on to the window, which still has to paint itself.
        return false;
    }
    void waitFor(QWidget *w) {
        // The window must already be shown or about to be, because the loop ends only with a paint
        // event. The filter is taken off again before this short-lived object is gone.
        w->installEventFilter(this);
        while (!painted) QCoreApplication::processEvents();
        w->removeEventFilter(this);
    }
};

// The start-up's steps from the connection to the login window on screen.
void startToLogin() {
    // The qualified name is needed: without it this function would call itself.
    const QString err = yoga::startToLogin();
    if (!err.isEmpty()) qFatal("%s", qPrintable(err));
    FirstPaint().waitFor(LoginForm);
}
void stopFromLogin() { stopProgram(); }

// --- The benchmarks: each runs its path and its floor by turns (bench/turns.h).

using bench::besideFloor;
using bench::Clock2;
using bench::seconds;

void BM_CardLookup(benchmark::State &state) {
    frontDeskClub();
    PanelFloor floor(korvtDMForm->mainADOC.handle());
    // The program takes the even numbers and the floor the odd ones, so the two work on different
    // members and neither is handed a card the other has just read.
    besideFloor(
        state, [](int i) { deskPanel->LoadMemberPanel(someCard(2 * i)); },
        [&](int i) { floor.run(someCard(2 * i + 1).toUtf8()); });
}

// The check-in's writes in one transaction, then the panel's reads.
struct CheckInFloor {
    sqlite3 *h;
    PanelFloor panel;
    Stmt member, type, visit, counters;
    // Declared after the statements because they are looked up in them when the object is built.
    // Unlike in the panel's floor, the lookup is then not repeated on each run.
    int nameCol, typeCol, coachCol, visitsCol, leftCol, typeVisitsCol;
    explicit CheckInFloor(sqlite3 *db)
        : h(db),
          panel(db),
          member(db, "select * from [会员信息] where [会员卡号]=?1"),
          type(db, "select * from [会员卡类型] where [类型名称]=?1"),
          visit(db, "insert into [会员登记] ([会员卡号],[会员姓名],[会员类型],[教练姓名],[上课次数],[登记时间],[操作员]) "
                    "values (?1,?2,?3,?4,1,?5,?6)"),
          counters(db, "update [会员信息] set [刷卡次数]=?1,[有效次数]=?2 where [会员卡号]=?3"),
          nameCol(columnIndex(member.st, "会员姓名")),
          typeCol(columnIndex(member.st, "会员类型")),
          coachCol(columnIndex(member.st, "健身教练")),
          visitsCol(columnIndex(member.st, "刷卡次数")),
          leftCol(columnIndex(member.st, "有效次数")),
          typeVisitsCol(columnIndex(type.st, "有效次数")) {}
    void run(const QByteArray &card) {
        static const QByteArray when = QByteArrayLiteral("2026-12-21 10:30:00"), op = QStringLiteral("超级用户").toUtf8();
        QByteArray name, typeName, coach;
        qint64 visits = 0, left = 0, typeVisits = 0;
        // The write lock is taken before the counters are read, so no other connection can change
        // them between this read and the update.
        execSql(h, "BEGIN IMMEDIATE");
        member.text(1, card).run([&](sqlite3_stmt *st) {
            name = columnText(st, nameCol);
            typeName = columnText(st, typeCol);
            coach = columnText(st, coachCol);
            visits = sqlite3_column_int64(st, visitsCol);
            left = sqlite3_column_int64(st, leftCol);
        });
        type.text(1, typeName).run([&](sqlite3_stmt *st) { typeVisits = sqlite3_column_int64(st, typeVisitsCol); });
        visit.text(1, card).text(2, name).text(3, typeName).text(4, coach).text(5, when).text(6, op).run();
        // The visit count goes up by one each time. The remaining visits go down only for a card
        // type that has a number of visits: with 10 left, a type of 30 leaves 9, while a type of 0
        // leaves 10.
        counters.integer(1, visits + 1).integer(2, typeVisits != 0 ? left - 1 : left).text(3, card).run();
        execSql(h, "COMMIT");
        // Comes after the commit because the panel opens a transaction of its own, and SQLite does
        // not nest them. It also means the new visit is among the rows read.
        panel.run(card);
    }
};

void BM_CheckIn(benchmark::State &state) {
    frontDeskClub();
    CheckInFloor floor(korvtDMForm->mainADOC.handle());
    // Numbers of the form 6i + 1 and 6i + 4 never meet, so a check-in by one side does not add a
    // visit to a member of the other.
    besideFloor(
        state, [](int i) { confirmedCheckInWrites(someCard(6 * i + 1)); },
        [&](int i) { floor.run(someCard(6 * i + 4).toUtf8()); });
}

void BM_DailyReminders(benchmark::State &state) {
    frontDeskClub();
    Db &db = korvtDMForm->mainADOC;
    DailyFloor floor(db.handle());
    int rows = 0, floorRows = 0;
    besideFloor(
        state,
        [&](int) {
            RebuildDailyReminders(db, readReminderDays(db), Clock::today());
            mrtxForm->prepare();
            rows = mrtxForm->DBGrid1->dataset()->rowCount() + mrtxForm->DBGrid2->dataset()->rowCount() +
                   mrtxForm->DBGrid3->dataset()->rowCount() + mrtxForm->DBGrid4->dataset()->rowCount();
        },
        [&](int) { floorRows = floor.run(readReminderDays(db)); }, [] { mrtxForm->close(); });
    // Both counts are reported, from the last run of each side, so that a difference between the
    // program's rules and the floor's shows.
    state.counters["rows"] = rows;
    state.counters["floor_rows"] = floorRows;
}

// From nothing open to the login window painted; the floor is the key
// derivation and first read through the C API, then the login window alone.
void BM_StartUp(benchmark::State &state) {
    frontDeskClub();
    // The desk has the database open and its windows made; both sides have to begin with nothing
    // open.
    stopProgram();
    const QByteArray path = QFile::encodeName(Config::databasePath()), key = kKey.toUtf8();
    besideFloor(
        state, [](int) { startToLogin(); },
        [&](int) {
            const auto start = Clock2::now();
            sqlite3 *h = nullptr;
            sqlite3_open_v2(path.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
            // The key has to be given before anything is read. SQLCipher derives the real key only
            // at the first access to a page, so the query below is what makes the floor pay for
            // it.
            sqlite3_key(h, key.constData(), key.size());
            {
                // Its block ends before the connection is closed: sqlite3_close refuses while a
                // statement is still prepared.
                Stmt names(h, "select [操作人员] from [操作人员]");
                names.run();
            }
            sqlite3_close(h);
            const double opened = seconds(Clock2::now() - start);
            // The login window reads the operators through the data module, opened untimed.
            if (!openDatabase().isEmpty()) qFatal("open");
            const auto shown = Clock2::now();
            auto *login = new TLoginForm;
            login->show();
            FirstPaint().waitFor(login);
            const double window = seconds(Clock2::now() - shown);
            delete login;
            // The floor gives its own time, the sum of the two measured parts, because opening the
            // data module between them must not count.
            return opened + window;
        },
        [] { stopFromLogin(); });
    // The desk is made once and is not rebuilt, so the program is started again here with its
    // windows and operator, for the benchmarks that follow.
    stopFromLogin();
    startToLogin();
    finishWindows();
    LoginForm->hide();
    setOperatorName(QStringLiteral("超级用户"));
}

// The longest time the window's thread spends without handling its events
// while the exit backup runs; the floor is none at all.
void BM_ExitBackupFrozen(benchmark::State &state) {
    // The backup folder lies inside the run's temporary folder, which is removed with everything
    // in it when the desk goes.
    Config::writeIni(QStringLiteral("BackupFolder"), frontDeskClub().folder.filePath(QStringLiteral("vmbak")));
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer beat;
        qint64 longest = 0;
        QTimer tick;
        tick.setInterval(1);
        // The timer fires only when the thread handles events, so the gap between two ticks is the
        // time it was busy. Ticks at 1, 2 and 42 ms give a longest gap of 40.
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, beat.restart());
        });
        tick.start();
        beat.start();
        const auto start = std::chrono::steady_clock::now();
        AutoBackupOnExit();
        // Adds the stretch after the last tick. If no event was handled during the backup, this is
        // its whole length.
        longest = std::max(longest, beat.restart());
        const auto end = std::chrono::steady_clock::now();
        tick.stop();
        worst = std::max(worst, double(longest));
        state.counters["copy_s"] = std::chrono::duration<double>(end - start).count();
        state.counters["frozen_ms"] = double(longest);
        // The time reported is the longest gap, in seconds as the library expects, and not the
        // length of the backup, which goes to copy_s.
        state.SetIterationTime(double(longest) / 1000.0);
        state.PauseTiming();
        if (!openDatabase().isEmpty()) qFatal("reopen");
        state.ResumeTiming();
    }
}

// Medians of the runs, by benchmark name, for the table at the end.
class Summary : public benchmark::ConsoleReporter {
public:
    struct Figures {
        double program = 0, floor = 0;
    };
    std::map<std::string, Figures> medians;  // ms
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs) {
            // Each benchmark also reports a mean and deviations; only the median goes into the
            // table, and its counters are medians as well.
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median") continue;
            // The bare function name is the key, without the repetition and iteration suffixes of
            // the full name, so the table can look it up.
            Figures &f = medians[r.run_name.function_name];
            if (auto p = r.counters.find("program_ms"); p != r.counters.end()) f.program = p->second;
            if (auto q = r.counters.find("floor_ms"); q != r.counters.end()) f.floor = q->second;
            // The exit backup has no floor to run, so its frozen time stands in the program's
            // column and the floor stays 0.
            if (auto z = r.counters.find("frozen_ms"); z != r.counters.end()) f.program = z->second;
        }
        // The usual console output is kept; the table only comes in addition.
        ConsoleReporter::ReportRuns(runs);
    }
    void table() const {
        const char *paths[][2] = {{"card typed -> panel filled", "BM_CardLookup"},
                                  {"check-in OK -> welcome (database)", "BM_CheckIn"},
                                  {"login with daily reminders", "BM_DailyReminders"},
                                  {"start-up to the login window", "BM_StartUp"},
                                  {"exit backup: window frozen", "BM_ExitBackupFrozen"}};
        std::printf("\n%-36s %12s %12s %8s\n", "path (medians)", "program ms", "floor ms", "ratio");
        for (const auto &p : paths) {
            const auto f = medians.find(p[1]);
            // A benchmark left out by the filter has no medians and gets no line.
            if (f == medians.end()) continue;
            // Without a floor there is nothing to divide by, so a dash takes the place of the
            // ratio.
            if (f->second.floor > 0)
                std::printf("%-36s %12.3f %12.3f %8.2f\n", p[0], f->second.program, f->second.floor,
                            f->second.program / f->second.floor);
            else
                std::printf("%-36s %12.3f %12.3f %8s\n", p[0], f->second.program, 0.0, "-");
        }
    }
};
}  // namespace

// Manual time makes the library use the times handed to it and not the wall clock of the whole
// loop, which also holds the floor's turns and the untimed steps.
#define DESK_BENCH(fn) BENCHMARK(fn)->Unit(benchmark::kMillisecond)->UseManualTime()->ReportAggregatesOnly(true)
DESK_BENCH(BM_CardLookup)->Repetitions(9);
DESK_BENCH(BM_CheckIn)->Repetitions(9);
DESK_BENCH(BM_DailyReminders)->Iterations(2)->Repetitions(5);
DESK_BENCH(BM_StartUp)->Iterations(4)->Repetitions(5);
// One backup per repetition, so each of the three figures behind the median is a single longest
// gap.
DESK_BENCH(BM_ExitBackupFrozen)->Iterations(1)->Repetitions(3);

int main(int argc, char **argv) {
    // Has to be set before the application object is made, since Qt chooses its platform plugin
    // there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    YogaApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    summary.table();
    // The program is stopped while the application object still exists, as widgets must not
    // outlive it.
    stopProgram();
    benchmark::Shutdown();
    return 0;
}
