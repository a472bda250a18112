/*
 * Checks the payment report printed from the front desk, which covers the member loaded there.
 * Payments are inserted as plain rows, the desk may load a member, and the print button opens a
 * preview. While it is up the report is prepared once more and the document kept for the checks.
 * The rows go in before the member is loaded, because the desk is not told of later inserts.
 */
#include "app/mainwindow.h"
#include "members/hyczjlreport.h"
#include "printing/paskpreview.h"
#include "support/windows.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

using namespace yoga;

class PaymentHistory : public test::WindowTest {
protected:
    // All payments carry the same date, so only the card decides which of them belong in the
    // report.
    void pay(const QString &card, double amount, double bonus) {
        test::insertRow(db(), QStringLiteral("会员充值"),
                        {{QStringLiteral("充值日期"), QDateTime(QDate(2026, 12, 1), QTime(9, 0))},
                         {QStringLiteral("会员卡号"), card},
                         {QStringLiteral("充值金额"), amount},
                         {QStringLiteral("优惠金额"), bonus},
                         {QStringLiteral("充值说明"), QStringLiteral("会员交费")}});
    }
    // Presses the desk's "打印" and reads the report while its preview is up.
    printing::Document printFromDesk() {
        printing::Document seen;
        bool previewed = false;
        // Registered before the click, which returns only when the preview is closed.
        test::whenShown(QStringLiteral("PaskPreview"), [&](QWidget *w) {
            previewed = true;
            seen = hyczjlreportForm->QuickRep1->prepare();
            w->close();
        });
        deskPanel->BitBtn8->click();
        EXPECT_TRUE(previewed);
        return seen;
    }
};

TEST_F(PaymentHistory, PrintsTheShownMembersPaymentsWithTheirSums) {
    test::insertRow(db(), QStringLiteral("会员信息"),
                    {{QStringLiteral("会员卡号"), QStringLiteral("P1")}, {QStringLiteral("会员姓名"), QStringLiteral("张三")}});
    pay(QStringLiteral("P1"), 300, 50);
    pay(QStringLiteral("P1"), 100, 0);
    // A payment of another card, there to show up in the rows or sums if the report did not keep
    // to its member.
    pay(QStringLiteral("P2"), 999, 9);
    deskPanel->LoadMemberPanel(QStringLiteral("P1"));

    const printing::Document doc = printFromDesk();
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = doc.pages[0].texts();
    EXPECT_EQ(doc.pages[0].rows(), 2);
    EXPECT_EQ(hyczjlreportForm->QRLabel2->text, QStringLiteral("打印时间：2026-12-21 10:30:00"));
    EXPECT_EQ(hyczjlreportForm->QRLabel3->text, QStringLiteral("会员姓名：P1  张三"));
    // 300 + 100 make 400.00 and 50 + 0 make 50.00.
    EXPECT_TRUE(texts.contains(QStringLiteral("400.00")));  // the sums of this member's rows only
    EXPECT_TRUE(texts.contains(QStringLiteral("50.00")));
    EXPECT_FALSE(texts.contains(QStringLiteral("999.00")));
}

TEST_F(PaymentHistory, WithNoMemberShownTheReportIsEmptyButComplete) {
    // The table is not empty, yet no member is loaded: the report must print no rows, its headings
    // and sums of 0.00.
    pay(QStringLiteral("P2"), 999, 9);
    const printing::Document doc = printFromDesk();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages[0].rows(), 0);
    EXPECT_TRUE(doc.pages[0].texts().contains(QStringLiteral("充值金额合计：")));
    EXPECT_TRUE(doc.pages[0].texts().contains(QStringLiteral("0.00")));
}
