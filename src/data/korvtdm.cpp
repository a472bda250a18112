/*
 * Sets up the data layer the windows work through: one connection, mainADOC, and a named Dataset
 * for each query, with most of the SQL fixed here. openDatabase is the entry: it creates the
 * module on its first call, closes whatever the connection held and opens the configured file. The
 * datasets are built before any file is open and are kept when the file is opened again, so
 * pointers to them stay good. They are children of the module, which is how dataset, add and
 * closeDatasets find them without a separate list.
 */
#include "data/korvtdm.h"

#include "data/config.h"
#include "data/lookups.h"

#include <QFile>
#include <QRegularExpression>

// Q_INIT_RESOURCE declares a function and so cannot be used inside a namespace; this wrapper stays
// outside yoga for that reason. Running it again does no harm, so programTables simply calls it
// each time.
static void initSchemaResource() { Q_INIT_RESOURCE(data); }

namespace yoga {

// Null until a module exists; openDatabase creates it on its first call and keeps the same one
// afterwards.
TkorvtDMForm *korvtDMForm = nullptr;

// Reads the names from the schema text built into the program, not from a database, so the list is
// available before any connection is open.
QStringList programTables() {
    initSchemaResource();
    QFile f(QStringLiteral(":/data/schema.sql"));
    // An unreadable resource gives an empty list and no error; the constructor hands that list on
    // to expectTables as it is.
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Takes whatever stands between the brackets, so "CREATE TABLE [会员信息]" yields 会员信息. The match
    // is case-sensitive and wants single spaces and brackets: a table declared in another style in
    // the schema would not be listed.
    static const QRegularExpression table(QStringLiteral("CREATE TABLE \\[([^\\]]+)\\]"));
    QStringList out;
    for (const QRegularExpressionMatch &m : table.globalMatch(QString::fromUtf8(f.readAll()))) out << m.captured(1);
    return out;
}

// The connection's table rules come first, before any file can be opened. Each dataset then gets
// this module as parent, which ties its lifetime to the module, and a name equal to its field's,
// by which dataset() looks it up. A new shared dataset needs the field in the header and a line
// here, since the pointers have no other initial value.
TkorvtDMForm::TkorvtDMForm(QObject *parent) : QObject(parent) {
    setObjectName(QStringLiteral("korvtDMForm"));
    // A file without the program's tables is refused at open. The shown
    // member's two work tables are the connection's own: a card lookup fills
    // them without writing to the file or waiting on the disk.
    mainADOC.expectTables(programTables());
    mainADOC.keepInConnection({QStringLiteral("临时会员登记"), QStringLiteral("会员提醒")});
    ADOQ_change = new Dataset(mainADOC, QStringLiteral("ADOQ_change"), QString(), this);
    ADODS_list = new Dataset(mainADOC, QStringLiteral("ADODS_list"), QString(), this);
    ADODS_ygsz = new Dataset(mainADOC, QStringLiteral("ADODS_ygsz"),
        QStringLiteral("select [编号],[衣柜编号],[衣柜名称],[押金],[状态],[备注] from [衣柜设置]"), this);
    ADODS_qtsz = new Dataset(mainADOC, QStringLiteral("ADODS_qtsz"),
        sql::kOtherSettings, this);
    ADODS_splb = new Dataset(mainADOC, QStringLiteral("ADODS_splb"),
        sql::kCategories, this);
    // Only goods that count stock are listed; a null in 是否计库存 also drops the row, as null<>0 is
    // not true. Readers must use the aliases 参考进价 and 库存数, and isMoneyColumn knows the first by
    // that name.
    ADODS_spqd = new Dataset(mainADOC, QStringLiteral("ADODS_spqd"),
        QStringLiteral("select [商品编号],[商品名称],[单位],[预设进价] as [参考进价],[数量] as [库存数],[备注] from [商品信息] where [是否计库存]<>0 order by [商品编号]"), this);
    // The same goods as ADODS_spqd with 父结点 in front; a change to the filter or the aliases
    // belongs in both.
    ADODS_spqdlb = new Dataset(mainADOC, QStringLiteral("ADODS_spqdlb"),
        QStringLiteral("select [父结点],[商品编号],[商品名称],[单位],[预设进价] as [参考进价],[数量] as [库存数],[备注] from [商品信息] where [是否计库存]<>0 order by [商品编号]"), this);
    ADODS_xzsp = new Dataset(mainADOC, QStringLiteral("ADODS_xzsp"),
        sql::kPurchaseBasket, this);
    ADODS_hyxx = new Dataset(mainADOC, QStringLiteral("ADODS_hyxx"),
        QStringLiteral("select * from [会员信息] order by [会员卡号]"), this);
    ADODS_hyxx->setFilterPlace(Dataset::InStatement);  // every member; its filters are chosen, not typed
    ADODS_jsrxx = new Dataset(mainADOC, QStringLiteral("ADODS_jsrxx"),
        QStringLiteral("select [会员卡号],[会员姓名],[会员类型],[加入时间],[备注说明] from [会员信息] order by [会员卡号]"), this);
    ADOQ_hykhxx = new Dataset(mainADOC, QStringLiteral("ADOQ_hykhxx"),
        sql::kMemberByCard, this);
    ADODS_sjtx = new Dataset(mainADOC, QStringLiteral("ADODS_sjtx"),
        QStringLiteral("select * from [事件提醒] order by [编号]"), this);
    // The same SQL as ADODS_hyxx in a dataset of its own, so that opening, closing or filtering
    // one does not disturb the other.
    ADODS_listhyxx = new Dataset(mainADOC, QStringLiteral("ADODS_listhyxx"),
        QStringLiteral("select * from [会员信息] order by [会员卡号]"), this);
    ADODS_listsjtx = new Dataset(mainADOC, QStringLiteral("ADODS_listsjtx"),
        sql::kEventsByKind, this);
    // In card order, ties by the grouped columns: the index on them streams the first rows.
    ADODS_hysjhz = new Dataset(mainADOC, QStringLiteral("ADODS_hysjhz"),
        QStringLiteral("select [会员卡号],[会员姓名],[教练姓名],[项目名称],sum([剩余数量]) as [数量] from [购买私教] group by [会员卡号],[会员姓名],[教练姓名],[项目名称] having sum([剩余数量])>0 order by [会员卡号],[会员姓名],[教练姓名],[项目名称]"), this);
    // The per-member queries take the card number as :hykh, which must be bound before opening.
    // Binding DummyCardNumber gives an empty result that still has its columns.
    ADOQ_hysjmx = new Dataset(mainADOC, QStringLiteral("ADOQ_hysjmx"),
        QStringLiteral("select * from [购买私教] where [会员卡号]=:hykh order by [购买日期] DESC"), this);
    ADOQ_gmjl = new Dataset(mainADOC, QStringLiteral("ADOQ_gmjl"),
        QStringLiteral("select [购买日期],[教练姓名],[单价],[数量],[总金额],[状态],[备注],[操作员] from [购买私教] where [会员卡号]=:hykh order by [购买日期] DESC"), this);
    // Only purchases with sessions left, the oldest first and those of one date by 编号. That column
    // also identifies the purchase behind a selected row.
    ADOQ_gmmx = new Dataset(mainADOC, QStringLiteral("ADOQ_gmmx"),
        QStringLiteral("select [购买日期],[教练姓名] as [私教姓名],[项目名称],[剩余数量],[有效日期],[状态],[备注],[操作员],[编号],[单价] from [购买私教] where [会员卡号]=:hykh and [剩余数量]>0 order by [购买日期],[编号]"), this);
    ADOQ_hyczjl = new Dataset(mainADOC, QStringLiteral("ADOQ_hyczjl"),
        QStringLiteral("select [充值日期],[充值金额],[优惠金额],[充值说明],[操作员],[备注] from [会员充值] where [会员卡号]=:hykh order by [充值日期] DESC"), this);
    ADOQ_xfsjjl = new Dataset(mainADOC, QStringLiteral("ADOQ_xfsjjl"),
        QStringLiteral("select [消费日期],[消费数量],[教练],[项目名称],[备注],[操作员] from [私教消费] where [会员卡号]=:hykh order by [消费日期] DESC"), this);
    // The test is <>0, not >0 as in ADOQ_gmmx, so an overdrawn purchase shows too: of rows with 5,
    // 0 and -1 left, this query returns 5 and -1, the other only 5.
    ADOQ_sjhzjl = new Dataset(mainADOC, QStringLiteral("ADOQ_sjhzjl"),
        QStringLiteral("select [教练姓名],[项目名称],[剩余数量] as [数量],[有效日期],[状态] from [购买私教] where [会员卡号]=:hykh and [剩余数量]<>0 order by [有效日期],[编号]"), this);
    ADODS_hytx = new Dataset(mainADOC, QStringLiteral("ADODS_hytx"),
        QStringLiteral("select * from [会员提醒]"), this);
    ADODS_tmphydj = new Dataset(mainADOC, QStringLiteral("ADODS_tmphydj"),
        QStringLiteral("select * from [临时会员登记] order by [序号] DESC"), this);
    ADOQ_hydjxx = new Dataset(mainADOC, QStringLiteral("ADOQ_hydjxx"),
        QStringLiteral("select * from [会员登记] where [会员卡号]=:hykh order by [登记时间]"), this);
    // 折后价 is worked out for each row and not rounded by the query: a price of 100 at a rate of 0.9
    // reads 90. isMoneyColumn lists the alias.
    ADOQ_hyxf = new Dataset(mainADOC, QStringLiteral("ADOQ_hyxf"),
        QStringLiteral("select [消费日期],[商品编号],[商品名称],[单位],[数量],([单价]*[折扣率]) as [折后价],[总金额],[操作员] from [会员消费] where [会员卡号]=:hykh order by [消费日期] DESC"), this);
    ADODS_tmphyxf = new Dataset(mainADOC, QStringLiteral("ADODS_tmphyxf"),
        sql::kSaleBasket, this);
    ADODS_xssp = new Dataset(mainADOC, QStringLiteral("ADODS_xssp"),
        QStringLiteral("select [商品编号],[商品名称],[单位],[预售单价] as [单价],[数量] as [库存量],[人工服务] from [商品信息] order by [商品编号]"), this);
    // saveExchange gives all lines of one exchange the same date, so 编号 settles their order, the
    // highest first.
    ADOQ_dhsp = new Dataset(mainADOC, QStringLiteral("ADOQ_dhsp"),
        QStringLiteral("select [编号],[商品编号],[商品名称],[兑换日期],[数量],[兑换积分],[备注] from [兑换商品] where [会员卡号]=:hykh order by [兑换日期] DESC,[编号] DESC"), this);
    ADODS_tmpdhsp = new Dataset(mainADOC, QStringLiteral("ADODS_tmpdhsp"),
        sql::kExchangeBasket, this);
    // The period queries include both ends, so a row stamped exactly rq1 or rq2 counts. Both
    // parameters have to be bound, and rows without a date never match.
    ADOQ_hycz = new Dataset(mainADOC, QStringLiteral("ADOQ_hycz"),
        QStringLiteral("select * from [会员充值] where [充值日期]>=:rq1 and [充值日期]<=:rq2 order by [充值日期] DESC"), this);
    ADOQ_hylfmx = new Dataset(mainADOC, QStringLiteral("ADOQ_hylfmx"),
        QStringLiteral("select [会员卡号],[会员姓名],[会员类型],[登记时间] from [会员登记] where [登记时间]>=:rq1 and [登记时间]<=:rq2 order by [登记时间] DESC"), this);
    // The work tables in the order their rows were written.
    ADODS_hyzjlf = new Dataset(mainADOC, QStringLiteral("ADODS_hyzjlf"),
        QStringLiteral("select * from [会员最近来访] order by rowid"), this);
    ADODS_tjfx = new Dataset(mainADOC, QStringLiteral("ADODS_tjfx"),
        QStringLiteral("select * from [统计分析] order by rowid"), this);
    ADOQ_hyxftj = new Dataset(mainADOC, QStringLiteral("ADOQ_hyxftj"),
        QStringLiteral("select * from [会员消费] where [消费日期]>=:rq1 and [消费日期]<=:rq2 order by [消费日期] DESC"), this);
    ADOQ_hyxfqk = new Dataset(mainADOC, QStringLiteral("ADOQ_hyxfqk"),
        QStringLiteral("select [消费日期],[会员卡号],[会员姓名],[总金额] as [消费总额],[操作员],[付款方式],[备注] from [会员消费] where [消费日期]>=:rq1 and [消费日期]<=:rq2 order by [消费日期] DESC"), this);
    ADOQ_gmsjqk = new Dataset(mainADOC, QStringLiteral("ADOQ_gmsjqk"),
        QStringLiteral("select * from [购买私教] where [购买日期]>=:rq1 and [购买日期]<=:rq2 order by [购买日期] DESC"), this);
    ADOQ_dhsptj = new Dataset(mainADOC, QStringLiteral("ADOQ_dhsptj"),
        QStringLiteral("select * from [兑换商品] where [兑换日期]>=:rq1 and [兑换日期]<=:rq2 order by [兑换日期] DESC"), this);
    // Members without a 会籍顾问 are left out, whether the field is empty or null, since null<>'' is
    // not true either.
    ADOQ_yjmx = new Dataset(mainADOC, QStringLiteral("ADOQ_yjmx"),
        QStringLiteral("select [加入时间] as [加入日期],[会员卡号],[会员姓名],[移动电话] as [联系电话],[会籍顾问],[会员类型] as [会员等级],[售价] as [交费金额] from [会员信息] where [加入时间]>=:rq1 and [加入时间]<=:rq2 and [会籍顾问]<>'' order by [加入时间] DESC"), this);
    // Uses the same period and filter as ADOQ_yjmx, so its totals agree with that list. Two
    // members sold at 1000 and 500 by one consultant give 人数合计 2 and 金额合计 1500. The highest total
    // comes first.
    ADOQ_yjph = new Dataset(mainADOC, QStringLiteral("ADOQ_yjph"),
        QStringLiteral("select [会籍顾问],count([会籍顾问]) as [人数合计],sum([售价]) as [金额合计] from [会员信息] where [加入时间]>=:rq1 and [加入时间]<=:rq2 and [会籍顾问]<>'' group by [会籍顾问] order by sum([售价]) DESC"), this);
    ADODS_ygzt = new Dataset(mainADOC, QStringLiteral("ADODS_ygzt"),
        QStringLiteral("select * from [衣柜设置] order by [衣柜编号]"), this);
    ADOQ_findgzqx = new Dataset(mainADOC, QStringLiteral("ADOQ_findgzqx"),
        QStringLiteral("select [操作权限] from [工作人员操作权限] where [操作人员]=:czry and [系统功能名称]=:gnmc"), this);
    ADOQ_spxx = new Dataset(mainADOC, QStringLiteral("ADOQ_spxx"),
        sql::kGoodsByCode, this);
    ADOQ_hyqjhykh = new Dataset(mainADOC, QStringLiteral("ADOQ_hyqjhykh"),
        QStringLiteral("select [编号],[请假日期] as [登记日期],[开始日期],[结束日期],[请假天数],[备注],[操作员] from [会员请假] where [会员卡号]=:hykh order by [请假日期] DESC"), this);
    ADOQ_hyklxxx = new Dataset(mainADOC, QStringLiteral("ADOQ_hyklxxx"),
        sql::kCardTypeByName, this);
    ADODS_sjxm = new Dataset(mainADOC, QStringLiteral("ADODS_sjxm"),
        QStringLiteral("select * from [私教项目] order by rowid"), this);
    // The parameters of this query and the next two are time1 and time2, not rq1 and rq2. Unlike
    // ADOQ_gmsjqk, it leaves out purchases whose 数量 is zero.
    ADOQ_gmsj = new Dataset(mainADOC, QStringLiteral("ADOQ_gmsj"),
        QStringLiteral("select * from [购买私教] where [购买日期]>=:time1 and [购买日期]<=:time2 and [数量]<>0 order by [购买日期] DESC"), this);
    ADOQ_sjxf = new Dataset(mainADOC, QStringLiteral("ADOQ_sjxf"),
        QStringLiteral("select * from [私教消费] where [消费日期]>=:time1 and [消费日期]<=:time2 order by [消费日期] DESC"), this);
    ADOQ_ygcz = new Dataset(mainADOC, QStringLiteral("ADOQ_ygcz"),
        QStringLiteral("select * from [衣柜出租] where [登记日期]>=:time1 and [登记日期]<=:time2 order by [衣柜编号]"), this);
    ADODS_fwyg = new Dataset(mainADOC, QStringLiteral("ADODS_fwyg"),
        QStringLiteral("select [编号],[姓名] as [员工姓名],[职务] as [员工职务] from [员工设置]"), this);
    ADOQ_sjxsmx = new Dataset(mainADOC, QStringLiteral("ADOQ_sjxsmx"),
        QStringLiteral("select [购买日期] as [销售日期],[教练姓名],[项目名称],[会员姓名] as [购买会员],[单价] as [购买单价],[数量] as [购买次数],[总金额],[操作员],[备注] from [购买私教] where [购买日期]>=:rq1 and [购买日期]<=:rq2 order by [购买日期] DESC"), this);
    ADOQ_sjxsph = new Dataset(mainADOC, QStringLiteral("ADOQ_sjxsph"),
        QStringLiteral("select [教练姓名],sum([数量]) as [次数合计],sum([总金额]) as [金额合计] from [购买私教] where [购买日期]>=:rq1 and [购买日期]<=:rq2 group by [教练姓名]"), this);
    ADOQ_sjskmx = new Dataset(mainADOC, QStringLiteral("ADOQ_sjskmx"),
        QStringLiteral("select [消费日期] as [上课日期],[教练] as [教练姓名],[项目名称],[会员姓名] as [上课会员],[消费数量] as [上课次数],[操作员],[备注] from [私教消费] where [消费日期]>=:rq1 and [消费日期]<=:rq2 order by [消费日期] DESC"), this);
    ADOQ_sjskph = new Dataset(mainADOC, QStringLiteral("ADOQ_sjskph"),
        QStringLiteral("select [教练] as [教练姓名],[项目名称],sum([消费数量]) as [次数合计] from [私教消费] where [消费日期]>=:rq1 and [消费日期]<=:rq2 group by [教练],[项目名称]"), this);
    // Lessons here are counted from the check-ins in 会员登记, not from 私教消费 as in ADOQ_sjskmx.
    // Nothing filters on the coach, so check-ins with an empty 教练姓名 are listed, and they form a
    // group of their own in ADOQ_jlskph.
    ADOQ_jlskmx = new Dataset(mainADOC, QStringLiteral("ADOQ_jlskmx"),
        QStringLiteral("select [登记时间] as [上课日期],[教练姓名],[会员姓名] as [上课会员],[上课次数],[操作员] from [会员登记] where [登记时间]>=:rq1 and [登记时间]<=:rq2 order by [登记时间] DESC"), this);
    ADOQ_jlskph = new Dataset(mainADOC, QStringLiteral("ADOQ_jlskph"),
        QStringLiteral("select [教练姓名],sum([上课次数]) as [次数合计] from [会员登记] where [登记时间]>=:rq1 and [登记时间]<=:rq2 group by [教练姓名]"), this);
    // 单价 here is the price after the discount, under the name of the stored column. Only sales
    // with a 服务员工 appear, the same condition as in ADOQ_ygfwph.
    ADOQ_ygfwmx = new Dataset(mainADOC, QStringLiteral("ADOQ_ygfwmx"),
        QStringLiteral("select [消费日期] as [服务日期],[商品名称] as [服务名称],[服务员工],[会员姓名],([单价]*[折扣率]) as [单价],[数量],[总金额],[操作员],[备注] from [会员消费] where [消费日期]>=:rq1 and [消费日期]<=:rq2 and [服务员工]<>'' order by [消费日期] DESC"), this);
    ADOQ_ygfwph = new Dataset(mainADOC, QStringLiteral("ADOQ_ygfwph"),
        QStringLiteral("select [服务员工] as [员工姓名],sum([数量]) as [服务数量],sum([总金额]) as [金额合计] from [会员消费] where [消费日期]>=:rq1 and [消费日期]<=:rq2 and [服务员工]<>'' group by [服务员工]"), this);
    // Grouping includes name and type, so a member whose stored type changed within the period
    // gets a row for each: 3 visits under one type and 2 under another show as 3 and 2, not 5.
    ADOQ_hylfhz = new Dataset(mainADOC, QStringLiteral("ADOQ_hylfhz"),
        QStringLiteral("select [会员卡号],[会员姓名],[会员类型],sum([上课次数]) as [登记次数] from [会员登记] where [登记时间]>=:rq1 and [登记时间]<=:rq2 group by [会员卡号],[会员姓名],[会员类型] order by [会员卡号]"), this);
    ADOQ_ygbhxx = new Dataset(mainADOC, QStringLiteral("ADOQ_ygbhxx"),
        sql::kLockerByNumber, this);
}

// May be called again, for instance after the path setting changed: path and password are read
// from Config at each call. After a failure the module still exists, so korvtDMForm is set either
// way.
QString openDatabase(DatabaseOpener open) {
    if (!korvtDMForm) korvtDMForm = new TkorvtDMForm;
    korvtDMForm->mainADOC.close();
    // A given opener replaces the plain open completely and its text is returned unchanged. It has
    // to report failure through that text, because the try block below does not cover it.
    if (open) return open(korvtDMForm->mainADOC, Config::databasePath(), Config::databasePassword());
    try {
        korvtDMForm->mainADOC.open(Config::databasePath(), Config::databasePassword());
    } catch (const DbError &e) {
        return e.text;
    }
    return {};
}

// Looks at direct children only and returns null for an unknown name.
Dataset *TkorvtDMForm::dataset(const QString &name) const { return findChild<Dataset *>(name, Qt::FindDirectChildrenOnly); }

QVector<Dataset *> TkorvtDMForm::closeDatasets() {
    QVector<Dataset *> open;
    for (Dataset *d : findChildren<Dataset *>(Qt::FindDirectChildrenOnly)) {
        // The state is noted before close() resets it, as the caller needs to know which datasets
        // to reopen.
        if (d->isOpen()) open << d;
        d->close();
    }
    return open;
}

Dataset *TkorvtDMForm::add(const QString &name, const QString &sql) {
    // An existing dataset is returned with the SQL it already has, and the `sql` argument is then
    // ignored. Two windows must therefore not use one name for different queries.
    if (Dataset *d = dataset(name)) return d;
    return new Dataset(mainADOC, name, sql, this);
}

}  // namespace yoga
