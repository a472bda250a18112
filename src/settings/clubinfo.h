#pragma once
// The club's own data (用户信息, one row): its name is printed on bills and
// receipts and shown in the main window.

#include "data/refusal.h"

#include <QString>

namespace yoga {
class Db;

struct ClubInfo {
    QString name, phone, mail, web, address;
};
ClubInfo readClubInfo(Db &db);
// A blank name is refused ("用户名称不能为空！"); the texts are stored trimmed.
Refusal saveClubInfo(Db &db, const ClubInfo &info);

}  // namespace yoga
