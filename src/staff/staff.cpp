/*
 * Reads the name lists for the pickers and writes employees and job titles. Input is trimmed and
 * checked before a transaction opens, so a refusal leaves the database untouched; otherwise one
 * statement runs and is committed, and the row's id goes back to the caller.
 */
#include "staff/staff.h"

#include "data/db.h"

namespace yoga {

namespace {
// condition is pasted into the SQL text, so pass only fixed conditions and never typed input;
// values from users belong in parameters, as in the functions below.
QStringList names(Db &db, const QString &condition) {
    QStringList out;
    for (const Row &r :
         db.query(QStringLiteral("select [姓名] from [员工设置] where ") + condition + QStringLiteral(" order by [编号]")).rows)
        out << r.at(0).toString();
    return out;
}
}  // namespace

// A null 职务 matches neither the coach nor the consultant condition, because SQL comparisons with
// null are not true; such an employee still appears in inServiceNames().
QStringList coachNames(Db &db) { return names(db, sql::kCoachCondition); }
QStringList consultantNames(Db &db) { return names(db, sql::kConsultantCondition); }
QStringList inServiceNames(Db &db) { return names(db, QStringLiteral("[状态]='正常'")); }

QStringList staffStates() { return {kStaffInService, kStaffLeft, kStaffOther}; }

QStringList titleNames(Db &db) {
    QStringList out;
    for (const Row &r : db.query(QStringLiteral("select [职务名称] from [职务] order by [编号]")).rows)
        out << r.at(0).toString();
    return out;
}

// Only the first failure is reported, the name before the title; text of blanks alone counts as
// empty.
Refusal employeeRefusal(const EmployeeInput &in) {
    if (in.name.trimmed().isEmpty()) return Refusal::error(QStringLiteral("员工姓名不能为空！"), QStringLiteral("Edit1"));
    if (in.title.trimmed().isEmpty())
        return Refusal::error(QStringLiteral("所任职务不能为空！"), QStringLiteral("ComboBox1"));
    return {};
}

// The record's own id is left out, so saving an employee under an unchanged name is no duplicate.
// saveEmployee() does not call this; its caller has to ask first.
bool employeeNameTaken(Db &db, const QString &name, qint64 recordId) {
    return !db.query(QStringLiteral("select [编号] from [员工设置] where [姓名]=:xm and [编号]<>:bh"),
                     {{QStringLiteral("xm"), name.trimmed()}, {QStringLiteral("bh"), recordId}})
                .empty();
}

EmployeeOutcome saveEmployee(Db &db, const EmployeeInput &in, bool adding, qint64 recordId) {
    if (const Refusal r = employeeRefusal(in)) return {r, 0};
    Params ps{{QStringLiteral("xm"), in.name.trimmed()},     {QStringLiteral("zw"), in.title.trimmed()},
              {QStringLiteral("lxdh"), in.phone.trimmed()},  {QStringLiteral("lxdz"), in.address.trimmed()},
              {QStringLiteral("zt"), in.state.trimmed()},    {QStringLiteral("bz"), in.remark.trimmed()}};
    Transaction t(db);
    qint64 id = recordId;
    if (adding) {
        db.exec(QStringLiteral("insert into [员工设置] ([姓名],[职务],[联系电话],[联系地址],[状态],[备注]) "
                               "values(:xm,:zw,:lxdh,:lxdz,:zt,:bz)"),
                ps);
        // Read the id before any other insert runs on this connection, or it would belong to that
        // row.
        id = db.lastInsertId();
    } else {
        // Only the update has a :bh placeholder, so the id joins the six shared parameters here
        // and not for the insert.
        ps.append({QStringLiteral("bh"), recordId});
        db.exec(QStringLiteral("update [员工设置] set [姓名]=:xm,[职务]=:zw,[联系电话]=:lxdh,[联系地址]=:lxdz,"
                               "[状态]=:zt,[备注]=:bz where [编号]=:bh"),
                ps);
    }
    t.commit();
    return {{}, id};
}

void deleteEmployee(Db &db, qint64 id) {
    Transaction t(db);
    deleteRow(db, kEmployeeTable, id);
    t.commit();
}

// Only an empty title is refused here; a name already in the table is not looked for.
TitleOutcome addTitle(Db &db, const QString &name) {
    const QString title = name.trimmed();
    if (title.isEmpty()) return {Refusal::error(QStringLiteral("职务名称不能为空！"), QStringLiteral("Edit1")), 0};
    Transaction t(db);
    db.exec(QStringLiteral("insert into [职务] ([职务名称]) values(:zwmc)"), {{QStringLiteral("zwmc"), title}});
    const qint64 id = db.lastInsertId();
    t.commit();
    return {{}, id};
}

void deleteTitle(Db &db, qint64 id) {
    Transaction t(db);
    deleteRow(db, kTitleTable, id);
    t.commit();
}

}  // namespace yoga
