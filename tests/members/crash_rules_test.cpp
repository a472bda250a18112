// Card changes and member deletions killed at random moments leave a sound
// database: a member's rows move or go all together, never some of them.
#include "data/config.h"
#include "data/lookups.h"
#include "members/memberchanges.h"
#include "members/memberlist.h"
#include "support/fixtures.h"

#include <unistd.h>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

const int kRowsPerJournal = 20;
QStringList cardTables() { return kMemberJournals + QStringList{q("衣柜设置")}; }

// A member with kRowsPerJournal rows in every journal and a rented locker,
// in one transaction (the child puts the deleted member back this way).
void addMemberWithHistory(Db &db, const QString &card) {
    Transaction t(db);
    test::addMember(db, card);
    for (const QString &table : kMemberJournals)
        for (int i = 0; i < kRowsPerJournal; ++i) test::insertRow(db, table, {{q("会员卡号"), card}});
    db.exec(q("update [衣柜设置] set [状态]='已租',[会员卡号]=:hykh where [衣柜编号]=:ygbh"),
            {{q("hykh"), card}, {q("ygbh"), q("G-") + card}});
    t.commit();
}


}  // namespace

class MemberCrashSafety : public test::DataTest {};

TEST_F(MemberCrashSafety, KilledCardChangesAndDeletionsLeaveNoCardHalfMoved) {
    for (const char *locker : {"G-C1", "G-D1"}) test::insertRow(db(), q("衣柜设置"), {{q("衣柜编号"), q(locker)}});
    addMemberWithHistory(db(), q("C1"));
    addMemberWithHistory(db(), q("D1"));
    test::addMember(db(), q("X1"));
    const QString path = db().path();
    const QString key = Config::databasePassword();
    db().close();  // no connection crosses the fork

    // Card changes back and forth, and a member deleted and put back.
    test::killRepeatedly(path, key, 40, 20000, 20261222, [](Db &child, int) {
        const bool there = memberRow(child, q("C1")).has_value();
        if (CardChangeCascade(child, there ? q("C1") : q("C2"), there ? q("C2") : q("C1"))) _exit(4);
        if (memberRow(child, q("D1")))
            MemberDeleteCascade(child, q("D1"));
        else
            addMemberWithHistory(child, q("D1"));
    });

    db().open(path, key);
    EXPECT_EQ(db().query(q("PRAGMA integrity_check")).first().at(0).toString(), q("ok"));
    // No card number stands in a table without its member.
    for (const QString &table : cardTables())
        EXPECT_EQ(test::scalar(db(), q("select count(*) from [") + table +
                                         q("] where [会员卡号]<>'' and [会员卡号] not in (select [会员卡号] from [会员信息])")),
                  0)
            << table.toStdString();
    // The changed card: one number with all its rows.
    const bool c1 = memberRow(db(), q("C1")).has_value();
    EXPECT_NE(c1, memberRow(db(), q("C2")).has_value());
    for (const QString &table : kMemberJournals)
        EXPECT_EQ(test::rowsOfCard(db(), table, c1 ? q("C1") : q("C2")), kRowsPerJournal) << table.toStdString();
    EXPECT_EQ(test::rowsOfCard(db(), q("衣柜设置"), c1 ? q("C1") : q("C2")), 1);
    // The deleted member: all of him or nothing, his locker with him.
    const bool d1 = memberRow(db(), q("D1")).has_value();
    for (const QString &table : kMemberJournals)
        EXPECT_EQ(test::rowsOfCard(db(), table, q("D1")), d1 ? kRowsPerJournal : 0) << table.toStdString();
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [衣柜设置] where [衣柜编号]='G-D1' and [状态]=:zt"),
                           {{q("zt"), d1 ? q("已租") : q("可用")}}),
              1);
    EXPECT_TRUE(memberRow(db(), q("X1")).has_value());
}
