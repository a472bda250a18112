// Conditions: every case gives the same rows on the rows a dataset holds and
// through SQL, on a small set of members with odd values.

#include "data/condition.h"
#include "data/dataset.h"
#include "data/records.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

// The fixed order by card number lets the tests compare whole lists, so a wrong order fails as
// surely as a wrong row. The held and the SQL reads both start from this statement.
const QString kMembers = QStringLiteral("select * from [会员信息] order by [会员卡号]");

// Lists only the rows the dataset holds at the moment, after its filter. Opened on demand, it can
// hold fewer than the table has.
QStringList cards(Dataset &ds) {
    QStringList out;
    for (int i = 0; i < ds.rowCount(); ++i) out << ds.row(i).str(QStringLiteral("会员卡号"));
    return out;
}

QStringList cards(const Rows &rows) {
    QStringList out;
    for (const Row &r : rows.rows) out << r.str(QStringLiteral("会员卡号"));
    return out;
}
}  // namespace

// Each test starts from the same six members. The base SetUp must run first, because addMember
// writes through db().
class Conditions : public test::DataTest {
protected:
    void SetUp() override {
        test::DataTest::SetUp();
        struct M {
            const char *card, *name, *type, *state, *mobile, *birthday;
            QVariant joined, visits, balance;
        };
        // The values sit on boundaries: A001 joined one second before midnight and A002 at that
        // midnight, so a range ending on 2026-12-21 must split them. A004 has no join date and
        // A005 one without padded zeros. "Élan" and "élan" differ only in a letter outside A-Z,
        // and the name of A003 is made of pattern characters.
        const M members[] = {
            {"A001", "张三", "VIP", "可用", "13900000001", "03-01", q("2026-12-21 23:59:59"), 5, 12.5},
            {"A002", "O'Brien", "VIP金卡", "禁用", "", "03-31", q("2026-12-22 00:00:00"), 5, 0.0},
            {"A003", "100%_*[x]", "vip", "可用", "139", "12-25", QDate(2026, 12, 1), 7, 12.0},
            {"A004", "Élan", "普通卡", "离职", "138", "00-00", QVariant(), 0, 0.0},
            {"A005", "élan", "", "可用", "137", "04-01", q("2026-1-5 00:00:00"), 0, 0.0},
            {"B100", "李四", "VIP", "可用", "136", "01-05", q("2026-11-30 10:00:00"), 0, 0.0},
        };
        for (const M &m : members)
            test::addMember(db(), q(m.card),
                            {{q("会员姓名"), q(m.name)}, {q("会员类型"), q(m.type)}, {q("会员状态"), q(m.state)},
                             {q("移动电话"), q(m.mobile)}, {q("会员生日"), q(m.birthday)}, {q("加入时间"), m.joined},
                             {q("刷卡次数"), m.visits}, {q("卡内余额"), m.balance}});
    }
};

TEST_F(Conditions, SameRowsHeldAndThroughSql) {
    const QString card = q("会员卡号"), name = q("会员姓名"), type = q("会员类型"), joined = q("加入时间"),
                  birthday = q("会员生日");
    // The expected rows stand in card order, as kMembers returns them; what names the case in a
    // failure message.
    struct Case {
        const char *what;
        Condition condition;
        QStringList rows;
    };
    const QStringList all{q("A001"), q("A002"), q("A003"), q("A004"), q("A005"), q("B100")};
    // Text ranges compare as text: "12-20" sorts after "01-10", so a range over the new year is
    // empty, while "00-00" falls below every real birthday. A date range without ends still drops
    // the null of A004 and the unpadded text of A005. Numbers compare by value, so 12 finds 12.0
    // but not 12.5, and the text "5" finds no visit count of 5.
    const Case cases[] = {
        {"equality is exact, without case", Condition::equals(type, q("VIP")), {q("A001"), q("A003"), q("B100")}},
        {"contains", Condition::contains(type, q("vip")), {q("A001"), q("A002"), q("A003"), q("B100")}},
        {"not equal keeps the rest", Condition::notEquals(q("会员状态"), q("离职")),
         {q("A001"), q("A002"), q("A003"), q("A005"), q("B100")}},
        {"not empty", Condition::notEmpty(q("移动电话")), {q("A001"), q("A003"), q("A004"), q("A005"), q("B100")}},
        {"a date range holds its last day whole",
         Condition::dateRange(joined, QDate(2026, 12, 1), QDate(2026, 12, 21)), {q("A001"), q("A003")}},
        {"only the last day", Condition::dateRange(joined, QDate(), QDate(2026, 11, 30)), {q("B100")}},
        {"only the first day", Condition::dateRange(joined, QDate(2026, 12, 22), QDate()), {q("A002")}},
        {"both ends open: every stored date", Condition::dateRange(joined, QDate(), QDate()),
         {q("A001"), q("A002"), q("A003"), q("B100")}},
        {"the last possible day", Condition::dateRange(joined, QDate(2026, 12, 22), QDate(9999, 12, 31)), {q("A002")}},
        {"birthdays of March", Condition::textRange(birthday, q("03-01"), q("03-31")), {q("A001"), q("A002")}},
        {"a birthday range over the new year holds nobody", Condition::textRange(birthday, q("12-20"), q("01-10")), {}},
        {"no birthday only from 00-00", Condition::textRange(birthday, q("00-00"), q("00-31")), {q("A004")}},
        {"card or name, and the type",
         Condition::allOf({Condition::anyOf({Condition::contains(card, q("a00")), Condition::contains(name, q("张"))}),
                           Condition::equals(type, q("VIP"))}),
         {q("A001"), q("A003")}},
        {"the name side of the group",
         Condition::allOf({Condition::anyOf({Condition::contains(card, q("李")), Condition::contains(name, q("李"))}),
                           Condition::equals(type, q("vip"))}),
         {q("B100")}},
        {"no letter to fold, beside upper-case ones", Condition::contains(card, q("001")), {q("A001")}},
        {"a quote", Condition::contains(name, q("o'b")), {q("A002")}},
        {"a percent sign", Condition::contains(name, q("%")), {q("A003")}},
        {"an underscore", Condition::contains(name, q("_")), {q("A003")}},
        {"a star", Condition::contains(name, q("*")), {q("A003")}},
        {"a bracket", Condition::contains(name, q("[x]")), {q("A003")}},
        {"a pattern is no pattern", Condition::contains(name, q("1%x")), {}},
        {"only A-Z fold, as the columns compare", Condition::equals(name, q("élan")), {q("A005")}},
        {"a whole number", Condition::equals(q("刷卡次数"), 5), {q("A001"), q("A002")}},
        {"a number as a number", Condition::equals(q("卡内余额"), 12), {q("A003")}},
        {"a fraction", Condition::equals(q("卡内余额"), 12.5), {q("A001")}},
        {"a text is no number", Condition::equals(q("刷卡次数"), q("5")), {}},
        {"an empty search", Condition::contains(name, QString()), all},
        {"no condition", Condition(), all},
    };
    // One dataset serves all cases, so each setFilter must replace the filter before it. The last
    // cases expect all six members again, which would fail if filters added up.
    Dataset held(db(), q("held"), kMembers);
    held.open();
    for (const Case &c : cases) {
        held.setFilter(c.condition);
        EXPECT_EQ(cards(held), c.rows) << c.what;
        // The condition's text and its parameters belong together: narrowed() puts the text into
        // the statement, and the values are handed to query() beside it.
        const Condition::Sql where = c.condition.where();
        EXPECT_EQ(cards(db().query(narrowed(kMembers, where), where.params)), c.rows) << c.what << " (SQL)";
    }
    // Typed text goes in as a parameter, never into the statement.
    const Condition::Sql where = Condition::contains(name, q("O'B")).where();
    // The check ignores case because the search text is folded to lower case, as the parameter
    // "o'b" below shows; an exact search for "O'B" would miss a folded copy in the statement.
    EXPECT_FALSE(where.text.contains(q("O'B"), Qt::CaseInsensitive));
    ASSERT_EQ(where.params.size(), 1);
    EXPECT_EQ(where.params[0].value.toString(), q("o'b"));
}

TEST_F(Conditions, LegacySearchTermsAreContainsConditions) {
    Dataset ds(db(), q("ds"), kMembers);
    ds.open();
    // With true, one matching term is enough: "b1" brings B100 and "张" brings A001. Without it, as
    // in the next call, every term must match, so B100 drops out for its card and A004 and A005
    // for their type.
    ds.setFilter({{q("会员卡号"), q("b1")}, {q("会员姓名"), q("张")}}, true);
    EXPECT_EQ(cards(ds), (QStringList{q("A001"), q("B100")}));
    ds.setFilter({{q("会员卡号"), q("a")}, {q("会员类型"), q("vip")}});
    EXPECT_EQ(cards(ds), (QStringList{q("A001"), q("A002"), q("A003")}));
    ds.setFilter({{q("无此列"), q("x")}});  // a column the rows lack holds nothing
    EXPECT_TRUE(ds.empty());
}

TEST_F(Conditions, OnDemandReadsAsTheGridNeedsAndKeepsTheOrder) {
    // Inserted against card order, after the six members of the fixture.
    {
        Transaction t(db());
        // Padding to four digits makes text order equal number order, C0001 to C1200. With the
        // fixture's six, the table holds 1206 members.
        for (int i = 1200; i > 0; --i) test::addMember(db(), QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')));
        t.commit();
    }
    Dataset ds(db(), q("ds"), kMembers);
    DatasetModel model;
    model.setDataset(&ds);
    int inserted = 0;
    // Counts insert signals across the whole test. It stands at 1 after opening and one fetchMore,
    // so opening itself must not report inserted rows.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    ds.open(Dataset::OnDemand);
    EXPECT_EQ(model.rowCount(), Dataset::kFirstRows);
    model.fetchMore({});
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(model.rowCount(), Dataset::kFirstRows + Dataset::kChunkRows);
    // A001 to A005 and B100 take indexes 0 to 5, so the first C card is at 6 although it was
    // inserted last.
    EXPECT_EQ(ds.row(6).str(q("会员卡号")), q("C0001"));

    // Filtered, the grid still reads on as it scrolls, only rows that pass.
    ds.setFilter(Condition::contains(q("会员卡号"), q("1")));
    // How many rows pass depends on the digits in the cards, so the test only asks that the next
    // fetch adds some.
    const int shown = model.rowCount();
    model.fetchMore({});
    EXPECT_EQ(inserted, 2);
    EXPECT_GT(model.rowCount(), shown);
    for (int i = 0; i < ds.rowCount(); ++i) ASSERT_TRUE(ds.row(i).str(q("会员卡号")).contains(u'1'));
    // A filter that only late rows pass reads on to them, in order.
    ds.setFilter(Condition::anyOf({Condition::contains(q("会员卡号"), q("c119")), Condition::contains(q("会员卡号"), q("c0009"))}));
    // "c119" matches the ten cards C1190 to C1199 and "c0009" one more, which makes the 11 rows
    // expected after reopening.
    EXPECT_EQ(cards(ds), (QStringList{q("C0009"), q("C1190"), q("C1191"), q("C1192"), q("C1193"), q("C1194"),
                                      q("C1195"), q("C1196"), q("C1197"), q("C1198"), q("C1199")}));
    EXPECT_FALSE(ds.canFetchMore());
    ds.reopen();  // the filter and the fetch stay
    EXPECT_EQ(ds.fetchMode(), Dataset::OnDemand);
    EXPECT_EQ(ds.rowCount(), 11);
    ds.clearFilter();
    ds.reopen();
    // The index counts in the full list: six fixture members and C0001 to C0999 come first, 6 +
    // 999 = 1005. The search may not stop at the rows read so far.
    EXPECT_EQ(ds.find(Condition::equals(q("会员卡号"), q("C1000"))), 1005);

    // Writes and their rollback run while the list is half read.
    ds.reopen();
    {
        // Left without commit, so the end of the block rolls the delete back and C1200 must still
        // be counted below.
        Transaction t(db());
        deleteRow(db(), {q("会员信息"), q("会员卡号")}, q("C1200"));
    }
    {
        Transaction t(db());
        updateRow(db(), {q("会员信息"), q("会员卡号")}, q("C0001"), {{q("会员姓名"), q("新名")}});
        t.commit();
    }
    ds.fetchAll();
    // 6 + 1200: the delete was undone and the committed update changed only a name.
    EXPECT_EQ(ds.rowCount(), 1206);
    // A closed connection ends the reading without harm.
    ds.reopen();
    db().close();
    EXPECT_FALSE(ds.canFetchMore());
    EXPECT_EQ(ds.fetchMore(), 0);
    // Rows read before the close stay held; only further reading stops.
    EXPECT_EQ(ds.rowCount(), Dataset::kFirstRows);
}

TEST_F(Conditions, RowsChangeAndGoByKeyInsideTheCallersTransaction) {
    const KeyedTable members{q("会员信息"), q("会员卡号")};
    // No transaction is open yet, and both calls refuse to run without one, even for a key that
    // exists.
    EXPECT_THROW(updateRow(db(), members, q("A001"), {{q("会员姓名"), q("x")}}), DbError);
    EXPECT_THROW(deleteRow(db(), members, q("A001")), DbError);
    {
        Transaction t(db());
        // The key matches without case, so "a001" changes A001. The result is the number of rows
        // touched, and a key that is not there gives 0 instead of an error.
        EXPECT_EQ(updateRow(db(), members, q("a001"), {{q("会员姓名"), q("O'Hara")}, {q("加入时间"), QDate(2026, 1, 2)}}), 1);
        EXPECT_EQ(deleteRow(db(), members, q("B100")), 1);
        EXPECT_EQ(deleteRow(db(), members, q("B100")), 0);  // gone already
        EXPECT_EQ(updateRow(db(), members, q("无此卡"), {{q("会员姓名"), q("x")}}), 0);
        t.commit();
    }
    EXPECT_EQ(test::memberValue(db(), q("A001"), q("会员姓名")).toString(), q("O'Hara"));
    // A QDate is stored as text with a midnight time.
    EXPECT_EQ(test::memberValue(db(), q("A001"), q("加入时间")).toString(), q("2026-01-02 00:00:00"));
    EXPECT_FALSE(test::memberValue(db(), q("B100"), q("会员姓名")).isValid());
    {
        Transaction t(db());
        deleteRow(db(), members, q("A001"));
    }  // not committed
    EXPECT_TRUE(test::memberValue(db(), q("A001"), q("会员姓名")).isValid());
    // Opened so that the DbError below can't come from a missing transaction; it has to come from
    // the table name with its closing bracket.
    Transaction t(db());
    EXPECT_THROW(deleteRow(db(), {q("会员信息]; drop table [会员信息"), q("会员卡号")}, q("A001")), DbError);
}
