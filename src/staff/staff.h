#pragma once
// Staff roles: coaches are the employees in service who are not membership
// consultants; consultants are those in service with the job "会籍顾问".
// Every list of coaches or consultants is built on these two conditions.
// Beside them, the rules of the employee editor and of the job titles.

#include "data/records.h"
#include "data/refusal.h"

#include <QString>
#include <QStringList>

namespace yoga {
class Db;

namespace sql {
inline const QString kCoachCondition = QStringLiteral("[职务]<>'会籍顾问' and [状态]='正常'");
inline const QString kConsultantCondition = QStringLiteral("[职务]='会籍顾问' and [状态]='正常'");
// ADODS_jlxx: the coaches in service, for the coach picker.
inline const QString kCoachList =
    QStringLiteral("select [姓名],[职务],[状态],[备注] from [员工设置] where ") + kCoachCondition;
}  // namespace sql

// Names in the order the employees were entered.
QStringList coachNames(Db &db);
QStringList consultantNames(Db &db);
// Every employee in service, whatever the job: the staff performance lists.
QStringList inServiceNames(Db &db);

// 员工设置.状态, and the editor's list of them.
inline const QString kStaffInService = QStringLiteral("正常");
inline const QString kStaffLeft = QStringLiteral("离职");
inline const QString kStaffOther = QStringLiteral("其它");
inline const QString kConsultantTitle = QStringLiteral("会籍顾问");
QStringList staffStates();

// The two tables the lists change by their id.
inline const KeyedTable kEmployeeTable{QStringLiteral("员工设置"), QStringLiteral("编号")};
inline const KeyedTable kTitleTable{QStringLiteral("职务"), QStringLiteral("编号")};

// Every 职务名称 in the table's order.
QStringList titleNames(Db &db);

// The editor's fields as typed.
struct EmployeeInput {
    QString name;     // Edit1
    QString title;    // ComboBox1
    QString phone;    // Edit2
    QString address;  // Edit3
    QString state;    // ComboBox2
    QString remark;   // Edit4
};

// "确定"'s checks: the name, then the title ("员工姓名不能为空！",
// "所任职务不能为空！", error icon); empty when both are there.
Refusal employeeRefusal(const EmployeeInput &in);
// Another employee (not recordId) already carries the trimmed name: the
// statistics group by name, so the editor asks before saving a second one.
bool employeeNameTaken(Db &db, const QString &name, qint64 recordId = 0);
inline const QString kDuplicateEmployeeQuestion =
    QStringLiteral("已经有同名的员工，统计时会合在一起。是否继续保存？");

struct EmployeeOutcome {
    Refusal refusal;  // empty: saved
    qint64 id = 0;    // the new or changed row
};
// Adds the employee (adding) or changes row recordId, the trimmed texts,
// after the checks; one transaction.
EmployeeOutcome saveEmployee(Db &db, const EmployeeInput &in, bool adding, qint64 recordId);
// Deletes an employee; names copied elsewhere stay as they are.
void deleteEmployee(Db &db, qint64 id);

struct TitleOutcome {
    Refusal refusal;  // "职务名称不能为空！" (error icon)
    qint64 id = 0;
};
TitleOutcome addTitle(Db &db, const QString &name);
// Deletes a title; the employees who carry it keep it.
void deleteTitle(Db &db, qint64 id);

}  // namespace yoga
