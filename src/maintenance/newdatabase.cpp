#include "maintenance/newdatabase.h"

#include "access/passwordhash.h"
#include "access/permissions.h"
#include "data/db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The schema lives in the static library's resources, which a program
// linking the library must register once.
static void initDataResources() { Q_INIT_RESOURCE(data); }

namespace yoga {
namespace {
QString resourceText(const QString &name) {
    initDataResources();
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("缺少资源：") + name);
    return QString::fromUtf8(f.readAll());
}
}  // namespace

void createDatabase(const QString &path, const QString &key, const QString &superUserPassword) {
    if (QFileInfo::exists(path)) throw DbError(QStringLiteral("文件已存在：") + path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Built beside the target and renamed into place, so a failure leaves no half file.
    const QString tmp = path + QStringLiteral(".new");
    QFile::remove(tmp);
    {
        Db db;
        db.create(tmp, key);
        Transaction t(db);
        db.execScript(resourceText(QStringLiteral(":/data/schema.sql")));
        db.execScript(resourceText(QStringLiteral(":/data/seed.sql")));
        db.exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values (:czry,:czmm)"),
                {{QStringLiteral("czry"), kSuperUser}, {QStringLiteral("czmm"), PasswordHash(superUserPassword)}});
        for (const PermissionEntry &e : PermissionCatalogue())
            db.exec(QStringLiteral("insert into [操作权限集合表] ([系统功能类别],[系统功能名称]) values (:lb,:mc)"),
                    {{QStringLiteral("lb"), e.category}, {QStringLiteral("mc"), e.name}});
        t.commit();
        db.close();
    }
    if (!QFile::rename(tmp, path)) {
        QFile::remove(tmp);
        throw DbError(QStringLiteral("无法写入数据库文件：") + path);
    }
}

}  // namespace yoga
