// The printed goods list: the rows the list's grid shows, on A4 pages.
#include "goods/spxx.h"
#include "goods/spxxreport.h"
#include "printing/render.h"
#include "support/pages.h"
#include "support/windows.h"

#include <QLineEdit>
#include <QPushButton>

using namespace yoga;

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }
}  // namespace

class GoodsReport : public test::WindowTest {};

TEST_F(GoodsReport, PrintsTheGoodsAsTheListFiltersThem) {
    // Codes run from M00 to M59 and the stock rises by quarters, so M01 has the 0.25 looked for
    // below. Sixty rows with long names are enough to need more than one page.
    for (int i = 0; i < 60; ++i)
        test::addGoods(db(), QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')), i / 4.0,
                       {{S("商品名称"), S("加厚防滑瑜伽垫（双面纹理，附赠收纳背带）") + QString::number(i)},
                        {S("预设进价"), 12.5}, {S("预售单价"), 30.0}});
    // The only goods whose name holds 水, and its code has no M. The two searches therefore share
    // no row: the first finds 60 by code, the second finds this one by name.
    test::addGoods(db(), S("W1"), -2, {{S("商品名称"), S("矿泉水")}});
    std::vector<printing::Document> seen;
    test::whenShown(S("spxxForm"), [&](QWidget *) {
        for (const char *search : {"M", "水"}) {
            // Registered afresh in each pass, before the click on SpeedButton4 opens the preview.
            // The document is kept by value, so it can still be examined after the preview and the
            // list are closed.
            test::whenShown(S("PaskPreview"), [&](QWidget *w) {
                seen.push_back(spxxreportForm->QuickRep1->prepare());
                w->close();
            });
            spxxForm->Edit2->setText(S(search));
            spxxForm->BitBtn1->click();
            spxxForm->SpeedButton4->click();
        }
        spxxForm->SpeedButton5->click();
    });
    showGoodsList();
    // Stops here if a preview was missed, since both entries are indexed below.
    ASSERT_EQ(seen.size(), 2u);
    const printing::Document &mats = seen[0];
    // Summed over the pages, so a row lost or printed twice at a page break would change the total
    // of 60.
    int rows = 0;
    for (int p = 0; p < mats.pageCount(); ++p) {
        rows += mats.pages[p].rows();
        EXPECT_EQ(test::pageFaults(mats, p), QStringList()) << "page " << p + 1;
    }
    EXPECT_EQ(rows, 60);
    EXPECT_GT(mats.pageCount(), 1);
    const QStringList first = mats.pages[0].texts();
    for (const char *caption : {"商品信息列表", "商品编号", "商品名称", "单位", "预设进价", "预售单价", "数量"})
        EXPECT_TRUE(first.contains(S(caption))) << caption;
    EXPECT_TRUE(first.contains(S("12.50")));
    EXPECT_TRUE(first.contains(S("0.25")));  // a stock as plain decimal text

    const printing::Document &water = seen[1];
    ASSERT_EQ(water.pageCount(), 1);
    // The filter of the second search replaces the first, so none of the 60 mats is left in this
    // document.
    EXPECT_EQ(water.pages[0].rows(), 1);
    EXPECT_TRUE(water.pages[0].texts().contains(S("-2")));
    const QString pdf = folder->file(S("goods.pdf"));
    // An empty string means the file was written; anything else is the error text.
    EXPECT_EQ(printing::writePdf(mats, pdf), QString());
    EXPECT_EQ(test::pdfPages(pdf), mats.pageCount());
}
