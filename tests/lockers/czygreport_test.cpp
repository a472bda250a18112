// The locker receipt on its 57.9 mm slip: the texts of each kind, and long
// values that wrap without any line over another.
#include "lockers/czygreport.h"
#include "printing/render.h"
#include "support/fixtures.h"
#include "support/pages.h"

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
}  // namespace

class LockerReceiptSlip : public test::DataTest {};

TEST_F(LockerReceiptSlip, EachKindWritesItsLinesAndLongValuesWrapOnOnePage) {
    // One receipt goes through all three kinds, with only the fields that matter changed in
    // between. The 50 is the deposit and the 0 after it the amount.
    LockerReceipt in{LockerReceiptKind::TemporaryRental, q("A2"), q("A2衣柜"), q("张三"), q("0008"), 50, 0,
                     QDate(2026, 12, 21), QDate(2026, 12, 21), q("0471-1234567"), q("青城路1号")};
    // A temporary rental prints its type and no amount line; the other two kinds print the amount.
    EXPECT_EQ(lockerReceiptLabels(in),
              (QStringList{q("出租衣柜"), q("衣柜编号:A2"), q("衣柜名称:A2衣柜"), q("租用会员:张三(0008)"),
                           q("衣柜押金:50.00元"), q("出租类型:临时租用"), q("起始日期:2026-12-21"),
                           q("结束日期:2026-12-21"), q("电话:0471-1234567"), q("地址:青城路1号")}));
    in.kind = LockerReceiptKind::Renewal;
    // The fee now stands sixth, where the temporary rental had its type.
    in.amount = 100;
    EXPECT_EQ(lockerReceiptLabels(in).mid(0, 6).join('|'),
              q("衣柜续费|衣柜编号:A2|衣柜名称:A2衣柜|租用会员:张三(0008)|衣柜押金:50.00元|续费金额:100.00元"));

    in.kind = LockerReceiptKind::LongTermRental;
    // Name, renter and address are made too long for one line of the narrow slip. The amount is
    // still 100 from the renewal, which the long-term receipt prints as its rent.
    in.name = q("东区女更衣室靠窗第三排上层加长衣柜");
    in.renter = q("欧阳娜娜娜娜娜娜娜");
    in.clubAddress = q("内蒙古自治区呼和浩特市新城区青城路一百八十八号青城大厦东楼十二层");
    TczygreportForm form;
    form.fill(lockerReceiptLabels(in));
    EXPECT_EQ(form.QRLabel6->text, q("收费租金:100.00元"));
    const printing::Document doc = form.QuickRep1->prepare();
    // Wrapping must not push anything to a second page, and pages[0] is read below.
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pageSize().width(), 57.9);
    // The width is fixed while the height is a minimum: wrapped lines may make the slip longer.
    EXPECT_GE(doc.pageSize().height(), 80.4);
    EXPECT_EQ(test::pageFaults(doc, 0), QStringList());
    // A wrapped value still counts as one text, so the page gives back the same list the form was
    // filled with.
    EXPECT_EQ(doc.pages[0].texts(), lockerReceiptLabels(in));  // every line whole, in order
    const QString path = folder->file(q("receipt.pdf"));
    EXPECT_EQ(printing::writePdf(doc, path), QString());
    EXPECT_EQ(test::pdfPages(path), 1);
}
