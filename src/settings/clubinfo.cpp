/*
 * Loads and saves the club's own details in 用户信息; the update has no where clause, so it relies on
 * the table holding a single row.
 */
#include "settings/clubinfo.h"

#include "data/db.h"

namespace yoga {

ClubInfo readClubInfo(Db &db) {
    const Rows r = db.query(QStringLiteral("select * from [用户信息]"));
    // An empty table gives a ClubInfo of empty strings, not an error.
    if (r.empty()) return {};
    const Row &row = r.first();
    return {row.str(QStringLiteral("用户名称")), row.str(QStringLiteral("联系电话")),
            row.str(QStringLiteral("电子邮箱")), row.str(QStringLiteral("公司网址")),
            row.str(QStringLiteral("联系地址"))};
}

Refusal saveClubInfo(Db &db, const ClubInfo &info) {
    // Tested on the trimmed name, so a name of spaces alone is refused before a transaction is
    // opened.
    if (info.name.trimmed().isEmpty()) return Refusal::error(QStringLiteral("用户名称不能为空！"), QStringLiteral("Edit1"));
    Transaction t(db);
    db.exec(QStringLiteral("update [用户信息] set [用户名称]=:yhmc,[联系电话]=:lxdh,[电子邮箱]=:dzyx,[公司网址]=:gswz,"
                           "[联系地址]=:lxdz"),
            {{QStringLiteral("yhmc"), info.name.trimmed()},
             {QStringLiteral("lxdh"), info.phone.trimmed()},
             {QStringLiteral("dzyx"), info.mail.trimmed()},
             {QStringLiteral("gswz"), info.web.trimmed()},
             {QStringLiteral("lxdz"), info.address.trimmed()}});
    t.commit();
    return {};
}

}  // namespace yoga
