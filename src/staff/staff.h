#pragma once
// Staff roles: coaches are the employees in service who are not membership
// consultants; consultants are those in service with the job "会籍顾问".
// Every list of coaches or consultants is built on these two conditions.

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

}  // namespace yoga
