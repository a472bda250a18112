/*
 * Exercises the database layer from the file up to the grid model: opening and creating encrypted
 * files, binding values, transactions, filters, date columns, locks between connections and
 * reading long results. The first tests make their own files in a temporary directory, while the
 * others take a ready database from the shared fixture. Values generally go in through insertRow
 * and come back through Db queries, a Dataset or a DatasetModel, so one check covers both writing
 * and reading. Tests on the shared datasets go through korvtDMForm, whose filters and parameters
 * stay on the dataset until changed.
 */
#include "data/config.h"
#include "data/dataset.h"
#include "data/korvtdm.h"
#include "maintenance/newdatabase.h"
#include "support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

using namespace yoga;

// Opens with a wrong password and then the right one on the same Db object, so a failed open must
// leave nothing behind that blocks the next.
TEST(Database, OpensOnlyWithItsPassword) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.qzd"));
    createDatabase(path, QStringLiteral("right"), QStringLiteral("0472"));

    Db db;
    EXPECT_THROW(db.open(path, QStringLiteral("wrong")), DbError);
    EXPECT_FALSE(db.isOpen());
    db.open(path, QStringLiteral("right"));
    // The count covers every table in the schema, so adding or dropping a table means changing the
    // 37.
    EXPECT_EQ(db.query(QStringLiteral("select count(*) as n from sqlite_master where type='table'"))
                  .first().integer(QStringLiteral("n")),
              37 + 2);  // and sqlite_sequence, sqlite_stat1
    db.close();

    // The file is ciphertext: no table name and no SQLite header in it.
    QFile f(path);
    // This has to be an assertion: were the file not opened, the bytes would be empty and the
    // three negative checks below would pass without testing anything.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // An unencrypted SQLite file starts with this text, so finding it would mean that the first
    // page was written in the clear.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains(QStringLiteral("会员信息").toUtf8()));
    // Encoded Argon2id password hashes carry this name, so it would show up if a stored hash were
    // readable in the file.
    EXPECT_FALSE(bytes.contains("argon2id"));
}

// SQLite creates a missing file by default, so the first check makes sure that a mistyped path
// gives an error and not an empty database.
TEST(Database, RefusesMissingForeignAndExistingFiles) {
    QTemporaryDir dir;
    Db db;
    EXPECT_THROW(db.open(dir.filePath(QStringLiteral("none.qzd")), QStringLiteral("k")), DbError);

    const QString foreign = dir.filePath(QStringLiteral("foreign.qzd"));
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    // Closing flushes the bytes to disk before the database layer looks at the file.
    f.close();
    EXPECT_THROW(db.open(foreign, QStringLiteral("k")), DbError);
    QFile again(foreign);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray(4096, 'x'));  // untouched

    // The path is already taken by the foreign file, and creating a database there must throw and
    // not replace it.
    EXPECT_THROW(createDatabase(foreign, QStringLiteral("k"), QStringLiteral("p")), DbError);
}

class DataLayer : public test::DataTest {};

// Writes one value of each bound type and reads it back both as raw text and through the typed
// getters, because other statements compare dates as text and flags as -1.
TEST_F(DataLayer, TypedBindingStoresTheOneDateFormAndBooleansAsMinusOne) {
    test::insertRow(db(), QStringLiteral("会员信息"),
                    {{QStringLiteral("会员卡号"), QStringLiteral("A1")},
                     {QStringLiteral("加入时间"), QDate(2026, 3, 4)},
                     {QStringLiteral("开卡日期"), QVariant()},
                     {QStringLiteral("卡内余额"), 12.5},
                     {QStringLiteral("会员积分"), 7}});
    test::insertRow(db(), QStringLiteral("会员充值"),
                    {{QStringLiteral("充值日期"), QDateTime(QDate(2026, 3, 4), QTime(23, 59, 59))},
                     {QStringLiteral("会员卡号"), QStringLiteral("A1")}});
    test::insertRow(db(), QStringLiteral("短信设置"), {{QStringLiteral("登记短信"), true}});

    const Row m = db().query(QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh"),
                             {{QStringLiteral("hykh"), QStringLiteral("a1")}})  // text ignores case
                      .first();
    // A bare QDate is stored with a midnight time, giving it the same length and layout as a
    // date-time, so the two sort correctly against each other as text.
    EXPECT_EQ(m.str(QStringLiteral("加入时间")), QStringLiteral("2026-03-04 00:00:00"));
    EXPECT_TRUE(m.isNull(QStringLiteral("开卡日期")));
    EXPECT_FALSE(m.date(QStringLiteral("开卡日期")).isValid());
    EXPECT_EQ(m.str(QStringLiteral("备注说明")), QString());  // Null reads as empty
    EXPECT_EQ(m.integer(QStringLiteral("会员积分")), 7);
    EXPECT_DOUBLE_EQ(m.real(QStringLiteral("卡内余额")), 12.5);
    // The flag was bound as true; searching for -1 finds it only if the binding stored that number
    // and not 1.
    EXPECT_EQ(db().query(QStringLiteral("select [登记短信] from [短信设置] where [登记短信]=-1")).size(), 1);

    // The last second of a day is inside a range bound as the day's two ends.
    const Rows inRange = db().query(
        QStringLiteral("select * from [会员充值] where [充值日期]>=:rq1 and [充值日期]<=:rq2"),
        {{QStringLiteral("rq1"), QDateTime(QDate(2026, 3, 4), QTime(0, 0))},
         {QStringLiteral("rq2"), QDateTime(QDate(2026, 3, 4), QTime(23, 59, 59))}});
    // The row's time equals the upper bound exactly, 23:59:59, so it is found only because both
    // are written in the same form and the comparison includes the end.
    EXPECT_EQ(inRange.size(), 1);
    // A sum over no rows reads as 0.
    EXPECT_EQ(db().query(QStringLiteral("select sum([总金额]) as s from [会员消费]")).first().real(QStringLiteral("s")),
              0.0);
}

// Covers the three ways a transaction can go: an inner commit undone by the outer rollback, a
// rollback by leaving the scope, and a failed statement that does not spoil the rest.
TEST_F(DataLayer, TransactionRollsBackAnUnfinishedActionAndNests) {
    auto count = [this] {
        return db().query(QStringLiteral("select count(*) as n from [会员登记]")).first().integer(QStringLiteral("n"));
    };
    {
        Transaction t(db());
        test::insertRow(db(), QStringLiteral("会员登记"), {{QStringLiteral("会员卡号"), QStringLiteral("1")}});
        {
            Transaction inner(db());
            test::insertRow(db(), QStringLiteral("会员登记"), {{QStringLiteral("会员卡号"), QStringLiteral("2")}});
            // The inner commit only ends the inner level. The row shows in the count of 2 below,
            // yet it disappears with the outer transaction.
            inner.commit();
        }
        EXPECT_EQ(count(), 2);
    }  // left without commit
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(db().inTransaction());

    {
        Transaction t(db());
        test::insertRow(db(), QStringLiteral("会员登记"), {{QStringLiteral("会员卡号"), QStringLiteral("3")}});
        // The error is thrown to the caller but does not end the transaction, so the row inserted
        // before it can still be committed and the count becomes 1.
        EXPECT_THROW(db().exec(QStringLiteral("insert into [无此表] values (1)")), DbError);
        t.commit();
    }
    EXPECT_EQ(count(), 1);
}

// The names contain characters that are wildcards or quotes in SQL patterns; a filter must take
// them as plain text. Card and name hold the same value, so terms on two columns can be worked out
// from one list.
TEST_F(DataLayer, FilterMatchesLiterallyWithoutCase) {
    for (const char *name : {"O'Brien", "100%", "a_b", "Alice", "ALICIA", "[x]"})
        test::insertRow(db(), QStringLiteral("会员信息"),
                        {{QStringLiteral("会员卡号"), QString::fromUtf8(name)},
                         {QStringLiteral("会员姓名"), QString::fromUtf8(name)}});
    Dataset *ds = korvtDMForm->ADODS_jsrxx;
    ds->open();
    EXPECT_EQ(ds->rowCount(), 6);
    struct Case {
        QString text;
        int rows;
    };
    // Each special character matches the one name containing it, "ali" matches Alice and ALICIA,
    // "*" matches nothing, and an empty text filters nothing out.
    for (const Case &c : {Case{QStringLiteral("'"), 1}, Case{QStringLiteral("%"), 1}, Case{QStringLiteral("_"), 1},
                          Case{QStringLiteral("ali"), 2}, Case{QStringLiteral("["), 1}, Case{QStringLiteral("*"), 0},
                          Case{QString(), 6}}) {
        ds->setFilter({{QStringLiteral("会员姓名"), c.text}});
        EXPECT_EQ(ds->rowCount(), c.rows) << c.text.toStdString();
    }
    // Terms are joined with "and" by default: Alice and ALICIA contain "ali", but only ALICIA also
    // contains "CIA".
    ds->setFilter({{QStringLiteral("会员姓名"), QStringLiteral("ali")}, {QStringLiteral("会员卡号"), QStringLiteral("CIA")}});
    EXPECT_EQ(ds->rowCount(), 1);
    // With the flag set one matching term is enough: the two names with "ali" plus the card 100%
    // make three.
    ds->setFilter({{QStringLiteral("会员姓名"), QStringLiteral("ali")}, {QStringLiteral("会员卡号"), QStringLiteral("%")}},
                  true);  // either term
    EXPECT_EQ(ds->rowCount(), 3);
    ds->setFilter({{QStringLiteral("会员姓名"), QStringLiteral("ali")}, {QStringLiteral("会员卡号"), QStringLiteral("CIA")}});
    DatasetModel model;
    model.setDataset(ds);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("会员姓名"));
    // The model is not given the dataset again, so its count going from 1 to 6 shows that it
    // follows filter changes made on the dataset.
    ds->clearFilter();
    EXPECT_EQ(model.rowCount(), 6);
}

// Opens each dataset that has a statement, so a column or table renamed in the schema but not in a
// statement fails here, with the dataset's name in the message.
TEST_F(DataLayer, EverySharedDatasetPreparesOnTheSchema) {
    for (Dataset *ds : korvtDMForm->findChildren<Dataset *>()) {
        if (ds->sql().isEmpty()) continue;
        // Each dataset is given all these names, whichever of them its statement uses. A statement
        // with a new parameter name needs that name added to one of the two lists.
        for (const char *p : {"hykh", "lxmc", "czry", "gnmc", "ygbh", "spbh"}) ds->setParam(QString::fromLatin1(p), QString());
        for (const char *p : {"rq1", "rq2", "time1", "time2"}) ds->setParam(QString::fromLatin1(p), QDate(2026, 1, 1));
        EXPECT_NO_THROW(ds->open()) << ds->name().toStdString();
    }
}

// A date is a date by its column: a column read straight from a table's
// date or date-time column, whatever its name in the result and however the
// dataset reads it; never a text column, a memo or an expression.
TEST_F(DataLayer, DateColumnsAreKnownByTheColumnTheyAreReadFrom) {
    // The remark holds text in exactly the stored date form, so a check that went by the look of a
    // value would wrongly take it for a date.
    test::insertRow(db(), QStringLiteral("会员充值"),
                    {{QStringLiteral("充值日期"), QDate(2026, 3, 1)}, {QStringLiteral("备注"), QStringLiteral("2026-03-01 00:00:00")}});
    struct Case {
        const char *sql;
        QStringList dates, texts;
    };
    // The cases cover a plain read, renamed columns, an aggregate, a subquery and a join. max() of
    // a date column counts as an expression, so its result is not a date column.
    const Case cases[] = {
        {"select * from [会员充值]", {QStringLiteral("充值日期")},
         {QStringLiteral("备注"), QStringLiteral("充值说明"), QStringLiteral("充值金额")}},
        {"select [充值日期] as [日期],[备注] as [说明] from [会员充值]", {QStringLiteral("日期")}, {QStringLiteral("说明")}},
        {"select max([充值日期]) as [最近],[备注] from [会员充值]", {}, {QStringLiteral("最近"), QStringLiteral("备注")}},
        {"select * from (select [到期日期],[备注说明] from [会员信息]) where [到期日期] is not null",
         {QStringLiteral("到期日期")}, {QStringLiteral("备注说明")}},
        {"select l.[到期日期],m.[加入时间],m.[会员生日] from [衣柜设置] l left join [会员信息] m on m.[会员卡号]=l.[会员卡号]",
         {QStringLiteral("到期日期"), QStringLiteral("加入时间")}, {QStringLiteral("会员生日")}},
        {"select * from [临时会员登记]", {}, {QStringLiteral("登记时间")}},  // a visit's time is text
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        // Both ways of reading are tried, since the answer must not depend on whether all rows
        // were fetched at opening.
        for (Dataset::Fetch fetch : {Dataset::AllRows, Dataset::OnDemand}) {
            Dataset ds(db(), QStringLiteral("t"), QString::fromUtf8(c.sql));
            ds.open(fetch);
            for (const QString &d : c.dates) EXPECT_TRUE(ds.isDateColumn(d)) << d.toStdString();
            for (const QString &t : c.texts) EXPECT_FALSE(ds.isDateColumn(t)) << t.toStdString();
        }
    }

    // Across the schema: the date and date-time columns, and no others.
    QStringList found;
    for (const Row &t : db().query(QStringLiteral("select [name] from sqlite_master where type='table' and "
                                                  "[name] not like 'sqlite%' order by [name]")).rows) {
        const QString sql = QStringLiteral("select * from [") + t.str(QStringLiteral("name")) + QStringLiteral("]");
        // The flags are matched to the column names by position, so both must come from the same
        // statement.
        const QVector<bool> dates = db().dateColumns(sql);
        const QStringList columns = *Cursor(db(), sql).columns();
        for (int i = 0; i < columns.size(); ++i)
            if (dates.value(i)) found << t.str(QStringLiteral("name")) + QLatin1Char('.') + columns[i];
    }
    // Both lists are sorted because the tables come in database order while the expected names are
    // written by hand. A new date column in the schema must be added to the expected list.
    found.sort();
    QStringList expected;
    for (const char *c : {"会员信息.加入时间", "会员信息.开卡日期", "会员信息.到期日期", "衣柜设置.到期日期",
                          "会员充值.充值日期", "会员请假.请假日期", "会员请假.开始日期", "会员请假.结束日期",
                          "会员消费.消费日期", "金额记录.日期", "兑换商品.兑换日期", "购买私教.购买日期",
                          "购买私教.有效日期", "私教消费.消费日期", "衣柜出租.登记日期", "衣柜出租.起始日期",
                          "衣柜出租.截止日期", "商品进退单.日期", "费用支出.日期", "临时衣柜出租.登记日期",
                          "临时衣柜出租.起始日期", "临时衣柜出租.截止日期", "会员最近来访.加入时间"})
        expected << QString::fromUtf8(c);
    expected.sort();
    EXPECT_EQ(found, expected);

    DatasetModel model;
    Dataset ds(db(), QStringLiteral("t"), QStringLiteral("select [充值日期],[备注] from [会员充值]"));
    ds.open();
    model.setDataset(&ds);
    // Both cells hold the same stored text; the model drops the midnight time only for the date
    // column and shows the remark in full.
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("2026-03-01"));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("2026-03-01 00:00:00"));
}

// Another program's write in progress makes a statement wait for it, not
// fail with "database is locked".
TEST_F(DataLayer, AnotherProgramsLockIsWaitedFor) {
    // A second connection to the same file stands in for the other program; it needs the same
    // password to open it.
    Db other;
    other.open(db().path(), Config::databasePassword());
    other.execScript(QStringLiteral("BEGIN EXCLUSIVE; UPDATE [其它设置] SET [会员提醒]=9;"));
    // The lock is released from another thread after 300 ms, because this thread is by then
    // waiting inside exec and could not commit.
    std::thread done([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.execScript(QStringLiteral("COMMIT;"));
    });
    EXPECT_NO_THROW(db().exec(QStringLiteral("update [其它设置] set [生日提醒]=5")));
    // The thread uses other by reference, so it must finish before other goes out of scope;
    // joining also makes sure that its commit is done.
    done.join();
    // Both updates must have survived: 9 from the other connection and 5 from this one give 9*10+5
    // = 95.
    EXPECT_EQ(test::scalar(db(), QStringLiteral("select [会员提醒]*10+[生日提醒] from [其它设置]")), 95);
}

class ReadRows : public test::DataTest {};

// A long result shares the texts repeated down a column: every value still
// reads as stored, whether a column repeats, changes every row, or mixes in
// Null and numbers; and a row changed later leaves the others alone.
TEST_F(ReadRows, RepeatedTextsReadAsStored) {
    QStringList remarks, cards;
    for (int i = 0; i < 60; ++i) {
        const QString card = QStringLiteral("C%1").arg(i);
        // The order of the tests matters: row 10 fits both patterns and gets 改, row 5 is left
        // empty, and row 1 gets 前台. The column thus repeats texts with breaks at uneven distances.
        const QString remark = i % 7 == 3 ? QStringLiteral("改") : i % 5 == 0 ? QString() : QStringLiteral("前台");
        test::insertRow(db(), QStringLiteral("会员充值"),
                        {{QStringLiteral("会员卡号"), card}, {QStringLiteral("备注"), remark},
                         {QStringLiteral("充值说明"), i > 40 ? QStringLiteral("新") : QStringLiteral("会员交费")},
                         {QStringLiteral("充值日期"), i % 9 == 0 ? QVariant() : QVariant(QDate(2026, 1, 1).addDays(i))}});
        cards << card;
        remarks << remark;
    }
    // The same rows are read once on demand and once all at opening, since both ways must give the
    // same values.
    for (bool onDemand : {false, true}) {
        Dataset ds(db(), QStringLiteral("t"), QStringLiteral("select * from [会员充值] order by rowid"));
        ds.open(onDemand ? Dataset::OnDemand : Dataset::AllRows);
        // Opening on demand may hold only the first rows, so the rest is read before counting.
        ds.fetchAll();
        ASSERT_EQ(ds.rowCount(), 60);
        for (int i = 0; i < 60; ++i) {
            const Row &r = ds.row(i);
            EXPECT_EQ(r.str(QStringLiteral("会员卡号")), cards[i]);
            EXPECT_EQ(r.str(QStringLiteral("备注")), remarks[i]);
            EXPECT_EQ(r.str(QStringLiteral("充值说明")), i > 40 ? QStringLiteral("新") : QStringLiteral("会员交费"));
            EXPECT_EQ(r.isNull(QStringLiteral("充值日期")), i % 9 == 0);
            EXPECT_DOUBLE_EQ(r.real(QStringLiteral("充值金额")), 0);
        }
    }
    Rows rows = db().query(QStringLiteral("select [备注] from [会员充值] order by rowid"));
    // Rows 1 and 2 both hold 前台 and may share one text. Changing row 1 must give it a text of its
    // own and leave row 2 as it was.
    rows.rows[1].values()[0] = QStringLiteral("另");
    EXPECT_EQ(rows.rows[2].str(QStringLiteral("备注")), QStringLiteral("前台"));
}
