// Operators added (with the grid's switches of another), given rights and
// deleted, killed at random moments: no operator is left without his right
// rows, no right rows without their operator, no save half made.
#include "access/operators.h"
#include "access/permissions.h"
#include "data/config.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
}  // namespace

class OperatorCrashSafety : public test::DataTest {};

TEST_F(OperatorCrashSafety, KilledAdministrationLeavesOperatorsAndRightsTogether) {
    ASSERT_FALSE(addOperator(db(), {q("常驻"), q("1"), q("1")}));
    const QString path = db().path();
    const QString key = Config::databasePassword();
    db().close();  // no connection crosses the fork

    // An operator added (his password's hash is the slow part) with the
    // switches the grid held of another, and deleted again; between them every
    // right of the other switched on or off at once.
    const auto allRights = [](bool granted) {
        QVector<RightChange> changes;
        for (const PermissionEntry &e : PermissionCatalogue()) changes.append({e.name, granted});
        return changes;
    };
    test::killRepeatedly(path, key, 30, 200000, 20261221, [&](Db &db, int i) {
            const QString added = QStringLiteral("op%1_%2").arg(getpid()).arg(i / 4);
            if (i % 4 == 0) {
                if (addOperator(db, {added, q("1"), q("1")}, {q("常驻"), allRights(i % 8 == 0)})) _exit(4);
            } else if (i % 4 == 3) {
                deleteOperator(db, added);
            } else {
                saveRights(db, q("常驻"), allRights(i % 4 == 1));
            }
        });

    db().open(path, key);
    EXPECT_EQ(db().query(q("PRAGMA integrity_check")).first().at(0).toString(), q("ok"));
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [工作人员操作权限] where [操作人员] not in "
                                   "(select [操作人员] from [操作人员])")),
              0);
    const Rows counts = db().query(q("select o.[操作人员], (select count(*) from [工作人员操作权限] r where "
                                     "r.[操作人员]=o.[操作人员]) as n from [操作人员] o where o.[操作人员]<>'超级用户'"));
    for (const Row &r : counts.rows)
        EXPECT_EQ(r.integer(q("n")), PermissionCatalogue().size()) << r.str(q("操作人员")).toStdString();
    // One save switches all his rights, or none of them.
    EXPECT_EQ(test::scalar(db(), q("select count(distinct [操作权限]) from [工作人员操作权限] where [操作人员]='常驻'")), 1);
}
