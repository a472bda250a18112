/*
 * Lays out a one-band A4 report and fills in its values later. The constructor works down the
 * title band with a running y, placing captions and empty value labels and keeping a pointer to
 * each value label. Before a preview the caller sets QRLabel24 and QRLabel40 directly and passes
 * the fifteen values to setValues(), whose order is that of the groups here.
 */
#include "statistics/zhqkreport.h"

#include "ui/widgets.h"

namespace yoga {

TzhqkreportForm *zhqkreportForm = nullptr;

TzhqkreportForm::TzhqkreportForm(QWidget *parent) : ReportForm(QStringLiteral("营业综合情况"), parent) {
    setObjectName(QStringLiteral("zhqkreportForm"));
    using namespace printing;
    Report &r = QuickRep1->report();
    r.page = PageSetup::a4();
    r.font = ui::songti(10);
    Band &b = r.title;
    const double width = r.page.contentRect().width();
    const double step = 8, captionX = 30, valueX = 65, valueWidth = width - valueX;
    QFont bold = ui::songti(11);
    bold.setBold(true);

    // The top of the next item. The groups begin at 26, and one with k values takes 10 + 8k, so
    // the five groups with 15 values end at 196 and the band is 208 high.
    double y = 2;
    b.label(QStringLiteral("营业综合情况"), {0, y, 0, 10})
        .setName(QStringLiteral("QRLabel1"))
        .setFont(ui::zhongsong(16))
        .setAlignToBand(Qt::AlignHCenter);
    y += 14;
    b.label(QStringLiteral("查询日期："), {captionX, y, valueX - captionX, step});
    QRLabel24 = &b.label({}, {valueX, y, valueWidth, step}).setName(QStringLiteral("QRLabel24"));
    y += step + 2;

    const struct {
        const char16_t *caption;
        std::initializer_list<const char16_t *> values;
    } groups[] = {
        {u"会员交费情况", {u"开户收费：", u"续会籍收费：", u"储值卡交费：", u"储值优惠："}},
        {u"会员消费情况", {u"储值卡消费：", u"现金消费：", u"信用卡消费：", u"消费合计："}},
        {u"购买私教情况", {u"购买数量：", u"赠送数量：", u"金额合计："}},
        {u"衣柜出租情况", {u"租金合计：", u"押金合计：", u"金额合计："}},
        {u"综合财务情况", {u"现金收入："}},
    };
    // One slot per value caption above, in the same order. A caption added to a group needs a slot
    // here, a member and a larger count in setValues(), or the loop writes past the array.
    QRLabel **values[] = {&QRLabel25, &QRLabel26, &QRLabel27, &QRLabel28, &QRLabel29,
                          &QRLabel30, &QRLabel31, &QRLabel32, &QRLabel33, &QRLabel34,
                          &QRLabel35, &QRLabel36, &QRLabel37, &QRLabel38, &QRLabel39};
    int n = 0;
    for (const auto &g : groups) {
        b.line({0, y, width, y});
        y += 2;
        b.label(QString::fromUtf16(g.caption), {0, y, 0, step}).setFont(bold);
        y += step;
        for (const char16_t *caption : g.values) {
            // The running n gives the name as well as the slot: 0 makes QRLabel25 and 14 makes
            // QRLabel39.
            b.label(QString::fromUtf16(caption), {captionX, y, valueX - captionX, step});
            *values[n] = &b.label({}, {valueX, y, valueWidth, step}).setName(QStringLiteral("QRLabel%1").arg(25 + n));
            ++n;
            y += step;
        }
    }
    b.line({0, y, width, y});
    y += 4;
    b.label(QStringLiteral("打印时间："), {captionX, y, valueX - captionX, step});
    QRLabel40 = &b.label({}, {valueX, y, valueWidth, step}).setName(QStringLiteral("QRLabel40"));
    b.height = y + step;
}

void TzhqkreportForm::setValues(const QStringList &texts) {
    QRLabel *labels[] = {QRLabel25, QRLabel26, QRLabel27, QRLabel28, QRLabel29, QRLabel30, QRLabel31, QRLabel32,
                         QRLabel33, QRLabel34, QRLabel35, QRLabel36, QRLabel37, QRLabel38, QRLabel39};
    // value(i) yields an empty string beyond the list's end, so a short list blanks the remaining
    // labels instead of failing; surplus texts are ignored.
    for (int i = 0; i < 15; ++i) labels[i]->setText(texts.value(i));
}

}  // namespace yoga
