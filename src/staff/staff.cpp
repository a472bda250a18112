#include "staff/staff.h"

#include "data/db.h"

namespace yoga {

namespace {
QStringList names(Db &db, const QString &condition) {
    QStringList out;
    for (const Row &r :
         db.query(QStringLiteral("select [姓名] from [员工设置] where ") + condition + QStringLiteral(" order by [编号]")).rows)
        out << r.at(0).toString();
    return out;
}
}  // namespace

QStringList coachNames(Db &db) { return names(db, sql::kCoachCondition); }
QStringList consultantNames(Db &db) { return names(db, sql::kConsultantCondition); }

}  // namespace yoga
