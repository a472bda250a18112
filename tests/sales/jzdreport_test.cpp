// The bill on its 58 mm roll: its length for the lines, its labels and sums,
// and long values that wrap without printing over each other.
#include "printing/render.h"
#include "sales/jzdreport.h"
#include "support/fixtures.h"
#include "support/pages.h"

using namespace yoga;

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }

// Each line counts 2 and 16.00, so the totals on a bill of n lines are 2n and 16n.
std::shared_ptr<printing::Table> lines(int n, const QString &name = S("瑜伽垫")) {
    auto t = std::make_shared<printing::Table>(QStringList{S("商品名称"), S("数量"), S("总金额")});
    for (int i = 0; i < n; ++i) t->append({name, 2.0, 16.0});
    return t;
}

// The fields are filled by position. The bill prints some of them joined: the operator with the
// kind of bill, and the member's name with the card number.
BillHeading heading(const QString &club, const QString &address) {
    return {kSaleBill, club, S("0571-88886666"), address, QDateTime(QDate(2026, 12, 21), QTime(10, 30)),
            S("超级用户"), S("张三"), S("0008"), S("84.00元")};
}
}  // namespace

class Bill : public test::DataTest {};

TEST_F(Bill, ItsLengthFollowsTheLinesAndItSaysWhoWhatAndWhere) {
    TjzdreportForm form;
    // Seven more lines add 42 mm, so each line takes 6 mm on top of a fixed 68 mm: 68 + 3 × 6 =
    // 86.
    for (auto [n, length] : {std::pair{3, 86.0}, std::pair{10, 128.0}}) {
        // fill() is given the line count to set the length, and the same number of lines must then
        // be supplied as data before prepare().
        form.fill(heading(S("Velmora瑜伽会所"), S("中山路1号")), n);
        form.QuickRep1->setData(lines(n));
        const printing::Document doc = form.QuickRep1->prepare();
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_DOUBLE_EQ(doc.pageSize().width(), 58);
        EXPECT_DOUBLE_EQ(doc.pageSize().height(), length);
        EXPECT_EQ(doc.pages[0].rows(), n);
        EXPECT_EQ(test::pageFaults(doc, 0), QStringList());
    }
    // The form still holds the ten lines of the last round, hence the sums 20 and 160.00 at the
    // end.
    const QStringList texts = form.QuickRep1->prepare().pages[0].texts();
    const QStringList head = {S("Velmora瑜伽会所"), S("收银时间:"), S("2026-12-21 10:30"), S("收 银 员:"),
                              S("超级用户（收费单）"), S("会员姓名:"), S("张三/0008"), S("消费项目"), S("数量"), S("金额"),
                              S("瑜伽垫"), S("2"), S("16.00")};
    EXPECT_EQ(texts.mid(0, head.size()), head);
    const QStringList tail = {S("小计:"), S("20"), S("160.00"), S("卡内余额:"), S("84.00元"), S("谢谢光临，欢迎再次惠顾！"),
                              S("电话:"), S("0571-88886666"), S("地址:"), S("中山路1号")};
    EXPECT_EQ(texts.mid(texts.size() - tail.size()), tail);
}

TEST_F(Bill, LongNamesAndAddressesWrapOnTheRollAndPrint) {
    TjzdreportForm form;
    const QString address = S("浙江省杭州市西湖区文三路三百八十八号钱江科技大厦东楼十二层一二零八室");
    // With short texts three lines need 86 mm, so any greater height comes from wrapping.
    form.fill(heading(S("Velmora瑜伽生活馆西湖旗舰店（文三路会员中心）"), address), 3);
    form.QuickRep1->setData(lines(3, S("加厚防滑环保瑜伽垫（双面纹理，附送背带）")));
    const printing::Document doc = form.QuickRep1->prepare();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_GT(doc.pageSize().height(), 86);  // the roll grows for what wraps
    EXPECT_EQ(test::pageFaults(doc, 0), QStringList());
    const QString path = folder->file(S("bill.pdf"));
    // writePdf returns an error text, which is empty on success.
    EXPECT_EQ(printing::writePdf(doc, path), QString());
    EXPECT_EQ(test::pdfPages(path), 1);
}

TEST_F(Bill, TheAmountsOfAColumnPrintInOneSize) {
    TjzdreportForm form;
    auto t = std::make_shared<printing::Table>(QStringList{S("商品名称"), S("数量"), S("总金额")});
    t->append({S("瑜伽垫"), 1.0, 79.2});
    t->append({S("瑜伽服"), 1.0, 108.45});
    form.fill(heading(S("Velmora瑜伽会所"), S("中山路1号")), 2);
    form.QuickRep1->setData(t);
    const printing::Document doc = form.QuickRep1->prepare();
    ASSERT_EQ(doc.pageCount(), 1);
    QMap<QString, double> size, middle;  // of each text; the middle of its line
    for (const printing::PageItem &i : doc.pages[0].items)
        if (const auto *text = std::get_if<printing::TextItem>(&i)) {
            size[text->lines.join(QString())] = text->font.pointSizeF();
            middle[text->lines.join(QString())] = text->rect.center().y();
        }
    // the amounts and their sum, which needs the most room, in one size, smaller than the body's
    ASSERT_TRUE(size.contains(S("79.20")) && size.contains(S("108.45")) && size.contains(S("187.65")));
    EXPECT_EQ(size[S("79.20")], size[S("187.65")]);
    EXPECT_EQ(size[S("108.45")], size[S("187.65")]);
    EXPECT_LT(size[S("187.65")], 9);
    EXPECT_EQ(size[S("瑜伽垫")], 9);  // other columns keep theirs
    EXPECT_EQ(size[S("2")], 9);       // the quantities and their sum fit as they are
    EXPECT_NEAR(middle[S("79.20")], middle[S("瑜伽垫")], 0.01);  // the smaller amount on its line's middle
    EXPECT_NEAR(middle[S("187.65")], middle[S("2")], 0.01);
    EXPECT_EQ(test::pageFaults(doc, 0), QStringList());
}
