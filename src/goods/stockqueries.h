#pragma once
// What the stock, purchase and sales queries read: the current stock of the
// counted goods and the journal of one goods over a range of days; the
// purchases and purchase returns of a range, line by line and net by goods;
// the consumption lines of a range, line by line and net by goods. Every
// range is bound as dayRangeParams (members/daterange.h) gives it: the last
// day whole, whether a column holds dates or dates and times.

#include "data/condition.h"
#include "data/db.h"

#include <QDate>

namespace yoga {

namespace sql {
// ADODS_kccx: the counted goods, by code.
inline const QString kStockList = QStringLiteral(
    "select [商品类别],[商品编号],[商品名称],[单位],[数量] as [库存量],[销售总数],[预售单价],[备注] from [商品信息] "
    "where [是否计库存]<>0 order by [商品编号]");
// ADOQ_kcmx: one goods' journal rows between two days, in the order they were written.
inline const QString kStockJournalOfGoods = QStringLiteral(
    "select [日期],[状态说明],[单价],[数量],[折扣率],[总金额],[操作员] from [商品进退单] "
    "where [商品编号]=:spbh and [日期]>=:rq1 and [日期]<=:rq2 order by rowid");
// ADOQ_jhcx: purchases and purchase returns, newest first (a day's last booked first).
// The journal keeps a return's 总金额 positive; here it shows below zero, as
// its quantity does, so that the grid's and the report's rows add up to the
// net amount.
inline const QString kPurchaseLines = QStringLiteral(
    "select [日期],[商品编号],[商品名称],[单位],[单价],[数量],[折扣率],"
    "case when [状态说明]='采购退货' then -[总金额] else [总金额] end as [总金额],[操作员] from [商品进退单] "
    "where [日期]>=:rq1 and [日期]<=:rq2 and ([状态说明]='采购进货' or [状态说明]='采购退货') "
    "order by [日期] DESC,rowid DESC");
// ADOQ_cghz: the net quantity purchased of each goods (returns subtract).
inline const QString kPurchaseSummary = QStringLiteral(
    "select [商品编号],[商品名称],[单位],sum([数量]) as [进货数量] from [商品进退单] "
    "where [日期]>=:rq1 and [日期]<=:rq2 and ([状态说明]='采购进货' or [状态说明]='采购退货') "
    "group by [商品编号],[商品名称],[单位] order by [商品编号]");
// ADOQ_spxsmx: every consumption line, returns as negative lines, newest first.
inline const QString kSalesLines = QStringLiteral(
    "select [消费日期],[商品编号],[商品名称],[单位],[单价],[数量],[折扣率],[总金额],[操作员] from [会员消费] "
    "where [消费日期]>=:rq1 and [消费日期]<=:rq2 order by [消费日期] DESC,[编号] DESC");
// ADOQ_spxshz: the net quantity and amount sold of each goods. The unary +
// keeps the date index out: a year's range through it sorts a million lines
// by goods, where the goods index (ix_会员消费_商品汇总) holds them in that
// order with every column summed.
inline const QString kSalesSummary = QStringLiteral(
    "select [商品编号],[商品名称],[单位],sum([数量]) as [销售数量],sum([总金额]) as [总金额] from [会员消费] "
    "where +[消费日期]>=:rq1 and +[消费日期]<=:rq2 group by [商品编号],[商品名称],[单位] order by [商品编号]");
}  // namespace sql

// The stock window's "查询": goods whose 商品类别 contains the first text and
// whose 商品名称 contains the second, literally; an empty text imposes nothing.
Condition stockSearch(const QString &category, const QString &name);

}  // namespace yoga
