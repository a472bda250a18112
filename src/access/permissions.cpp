/*
 * Lists the guarded functions with their refusal messages and decides whether an operator may use
 * one. refusalText searches the list, while hasPermission asks the database and does not consult
 * it. The function name links the two, so renaming an entry here leaves right rows already stored
 * under the old name unmatched.
 */
#include "access/permissions.h"

#include "data/db.h"

namespace yoga {

const QVector<PermissionEntry> &PermissionCatalogue() {
    // Built on the first call and not changed afterwards, so the returned reference stays valid
    // and the entries can be read without copying.
    static const QVector<PermissionEntry> list = [] {
        const QString a = QStringLiteral("对不起，您无权进行");
        struct E { const char16_t *cat; const char16_t *name; bool op; };
        // op: the refusal ends in "操作！" rather than "！"
        static const E raw[] = {
            {u"会员管理", u"会员管理", true},
            {u"统计报表", u"会员交费统计", false},
            {u"会员管理", u"事件提醒", true},
            {u"会员管理", u"会员请假管理", false},
            {u"私教管理", u"私教管理", false},
            {u"统计报表", u"会员消费统计", false},
            {u"统计报表", u"营业报表", true},
            {u"衣柜管理", u"衣柜查询管理", false},
            {u"统计报表", u"员工业绩管理", true},
            {u"统计报表", u"兑换商品统计", false},
            {u"统计报表", u"会员来访统计", false},
            {u"商品管理", u"商品基本信息", true},
            {u"商品管理", u"商品库存查询", false},
            {u"商品管理", u"商品进货", true},
            {u"商品管理", u"商品退货", true},
            {u"商品管理", u"商品采购查询", false},
            {u"商品管理", u"商品消费查询", false},
            {u"系统设置", u"会员类型设置", false},
            {u"系统设置", u"衣柜设置", false},
            {u"系统设置", u"员工设置", false},
            {u"系统设置", u"其它设置", false},
            {u"系统设置", u"操作权限", false},
            {u"数据维护", u"数据备份", true},
            {u"数据维护", u"数据恢复", true},
            {u"数据维护", u"数据压缩", true},
            {u"数据维护", u"数据清理", true},
            {u"日常支出", u"日常支出", true},
            {u"前台操作", u"添加会员", true},
            {u"前台操作", u"修改会员", true},
            {u"前台操作", u"学员登记", true},
            {u"前台操作", u"增加消费", true},
            {u"前台操作", u"增加交费", true},
            {u"前台操作", u"增加提醒", true},
            {u"前台操作", u"删除提醒", true},
            {u"前台操作", u"增加兑换商品", true},
            {u"前台操作", u"删除兑换商品", true},
            {u"前台操作", u"购买私教", true},
            {u"前台操作", u"删除请假", true},
            {u"前台操作", u"会员请假", true},
            {u"前台操作", u"会员销假", true},
            {u"前台操作", u"会员退货", true},
        };
        QVector<PermissionEntry> out;
        for (const E &e : raw) {
            const QString name = QString::fromUtf16(e.name);
            // The message is prefix, name and ending: 数据备份 with op true gives 对不起，您无权进行数据备份操作！,
            // and 商品库存查询 with op false ends in 查询！. 操作权限 is the one name worded differently in its
            // message, as 操作权限设置.
            QString refusal = a + (name == QStringLiteral("操作权限") ? QStringLiteral("操作权限设置") : name) +
                              (e.op ? QStringLiteral("操作！") : QStringLiteral("！"));
            out.append({QString::fromUtf16(e.cat), name, refusal});
        }
        return out;
    }();
    return list;
}

// The first match wins, so names must be unique across categories.
QString refusalText(const QString &permissionName) {
    for (const PermissionEntry &e : PermissionCatalogue())
        if (e.name == permissionName) return e.refusal;
    return {};
}

// The super user passes before the database is asked and so needs no right rows. For anyone else a
// missing row refuses just as a stored false does, which also covers a misspelt function name.
bool hasPermission(Db &db, const QString &operatorName, const QString &permissionName) {
    if (operatorName == kSuperUser) return true;
    // ADOQ_findgzqx
    const Rows r = db.query(QStringLiteral("select [操作权限] from [工作人员操作权限] where [操作人员]=:czry and "
                                           "[系统功能名称]=:gnmc"),
                            {{QStringLiteral("czry"), operatorName}, {QStringLiteral("gnmc"), permissionName}});
    return !r.empty() && r.first().boolean(QStringLiteral("操作权限"));
}

}  // namespace yoga
