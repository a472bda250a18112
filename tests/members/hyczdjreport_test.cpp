// The payment receipt on its 58 mm slip with long club data: every line
// whole, none over another.
#include "members/hyczdjreport.h"
#include "printing/render.h"
#include "support/fixtures.h"
#include "support/pages.h"

using namespace yoga;

namespace {
// The literals are UTF-8, so they are decoded as such instead of through the locale.
QString S(const char *s) { return QString::fromUtf8(s); }

// The club name and address vary; the other values stay fixed, so a difference between two slips
// comes from these two alone.
ReceiptInput receipt(const QString &club, const QString &address) {
    ReceiptInput in;
    in.kind = PaymentKind::StoredValueTopUp;
    in.clubName = club;
    in.clubAddress = address;
    in.clubPhone = S("0571-88886666");
    in.card = S("0008");
    in.name = S("张三");
    in.type = S("储值卡");
    in.amount = 300;
    in.discount = 50;
    in.balance = 320.5;
    in.now = QDateTime(QDate(2026, 12, 21), QTime(10, 30));
    in.operatorName = S("超级用户");
    return in;
}

// 34 characters without a space, so a line can break only between characters. On this slip they
// are expected to fill three lines.
const QString kThreeLines = S("浙江省杭州市西湖区文三路三百八十八号钱江科技大厦东楼十二层一二零八室");
}  // namespace

class PaymentReceipt : public test::DataTest {};

TEST_F(PaymentReceipt, LongClubDataWrapsOrShrinksAndPushesTheLinesBelowDown) {
    struct Case {
        const char *club;
        QString address;
        int nameLines;
        int addressLines;
    };
    const Case cases[] = {
        {"Velmora瑜伽会所", S("中山路1号"), 1, 1},
        {"Velmora瑜伽生活馆·西湖店", S("中山路1号"), 1, 1},  // too long for 12 pt: a smaller font
        {"Velmora瑜伽生活馆西湖旗舰店（文三路会员中心）", kThreeLines, 2, 3},
    };
    // One form serves the three cases in turn, so each fill has to lay the slip out afresh: the
    // font and line counts of the case before must not stay behind.
    ThyczdjreportForm form;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.club);
        const ReceiptInput in = receipt(S(c.club), c.address);
        form.fill(receiptLabels(in));
        const printing::Document doc = form.QuickRep1->prepare();
        ASSERT_EQ(doc.pageCount(), 1);
        // The width is fixed by the paper; the height is at least 80 and may grow with the wrapped
        // lines.
        EXPECT_EQ(doc.pageSize().width(), 58);
        EXPECT_GE(doc.pageSize().height(), 80);
        EXPECT_EQ(test::pageFaults(doc, 0), QStringList());
        EXPECT_EQ(doc.pages[0].texts(), receiptLabels(in));  // every line whole, in order

        // The pointers lead into doc, which lives until the end of this pass. std::get throws if
        // an item is not text.
        std::vector<const printing::TextItem *> t;
        for (const printing::PageItem &i : doc.pages[0].items) t.push_back(&std::get<printing::TextItem>(i));
        EXPECT_EQ(t.front()->lines.size(), c.nameLines);
        EXPECT_GE(t.front()->font.pointSizeF(), 9);
        // Item 9 is the address: one line for the short one, three for kThreeLines.
        EXPECT_EQ(t[9]->lines.size(), c.addressLines);
        for (const QString &l : t[9]->lines) EXPECT_FALSE(l.isEmpty());
    }
    // The longest slip still holds its phone line on the paper, and prints.
    const QString path = folder->file(S("receipt.pdf"));
    const printing::Document doc = form.QuickRep1->prepare();
    EXPECT_EQ(printing::writePdf(doc, path), QString());
    EXPECT_EQ(test::pdfPages(path), 1);
}
