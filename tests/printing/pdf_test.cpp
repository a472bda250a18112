/*
 * Checks the two ways a report becomes a PDF: a prepared document written straight to a file, and
 * Print() on the report's own QPrinter switched to PDF output. The fixture builds the report form
 * on the test database, and each test calls payments() first, so that the query has rows before
 * the report is laid out. The tests then count the pages of the file on disk and compare them with
 * the pages laid out or asked for.
 */
#include "printing/render.h"
#include "samplereport.h"
#include "support/windows.h"

#include <QPrinter>

using namespace yoga;


class ReportPdf : public test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // Made after the base set-up and freed before the base tear-down, so the form never
        // outlives what the base fixture provides.
        report = std::make_unique<test::TsamplereportForm>();
    }
    void TearDown() override {
        report.reset();
        DataTest::TearDown();
    }
    // A member with as many payments as asked, each with a long note.
    void payments(int n) {
        // For 90 rows the dates run from 2026-01-01 to 2026-03-31. Rows 0, 7, 14 and so on carry
        // the long note, and rows 0, 3, 6 and so on a discount of 12.5.
        for (int i = 0; i < n; ++i)
            test::insertRow(db(), QStringLiteral("会员充值"),
                            {{QStringLiteral("充值日期"), QDateTime(QDate(2026, 1, 1).addDays(i), QTime(9, 30))},
                             {QStringLiteral("会员卡号"), QStringLiteral("0001")},
                             {QStringLiteral("会员姓名"), QStringLiteral("张三")},
                             {QStringLiteral("充值金额"), 100 + i},
                             {QStringLiteral("优惠金额"), i % 3 ? 0.0 : 12.5},
                             {QStringLiteral("充值说明"), i % 7 ? QStringLiteral("会员交费") : QStringLiteral("交费等级：金卡年卡（含私教课程与瑜伽垫）")},
                             {QStringLiteral("操作员"), QStringLiteral("超级用户")},
                             {QStringLiteral("备注"), QStringLiteral("前台")}});
        // The card number is that of the rows above, and the query is opened after they are
        // inserted, so that it finds them.
        korvtDMForm->ADOQ_hyczjl->setParam(QStringLiteral("hykh"), QStringLiteral("0001"));
        korvtDMForm->ADOQ_hyczjl->open();
        report->QRLabel2->setText(QStringLiteral("打印时间：2026-12-21 10:30:00"));
        report->QRLabel3->setText(QStringLiteral("会员姓名：0001  张三"));
    }
    std::unique_ptr<test::TsamplereportForm> report;
};

TEST_F(ReportPdf, AReportIsWrittenToAPdfFileWithAllItsPages) {
    payments(90);
    const printing::Document doc = report->QuickRep1->prepare();
    ASSERT_GE(doc.pageCount(), 2);
    const QString path = folder->file(QStringLiteral("report.pdf"));
    EXPECT_EQ(printing::writePdf(doc, path), QString());
    EXPECT_EQ(test::pdfPages(path), doc.pageCount());

    // Landscape paper reaches the file as landscape.
    report->QuickRep1->report().page.orientation = printing::Orientation::Landscape;
    // Prepared again because doc was laid out before the orientation changed; the same path is
    // written over.
    EXPECT_EQ(printing::writePdf(report->QuickRep1->prepare(), path), QString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so the binary parts of the file cannot upset the
    // search. The first box found is compared: its width must exceed its height.
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(f.readAll()));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble());
}

TEST_F(ReportPdf, PrintingGoesToTheReportsOwnPrinterWithinItsPageRange) {
    payments(90);
    const int pages = report->QuickRep1->prepare().pageCount();
    // The range 2 to 3 used below needs a third page.
    ASSERT_GE(pages, 3);
    QPrinter *p = report->QuickRep1->printer();
    const QString path = folder->file(QStringLiteral("printed.pdf"));
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(path);
    test::MessageBoxes boxes;
    EXPECT_TRUE(report->QuickRep1->Print());
    EXPECT_EQ(test::pdfPages(path), pages);
    p->setPrintRange(QPrinter::PageRange);
    p->setFromTo(2, 3);
    EXPECT_TRUE(report->QuickRep1->Print());
    EXPECT_EQ(test::pdfPages(path), 2);
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(report->QRLabel2->text, QStringLiteral("打印时间：2026-12-21 10:30:00"));  // labels keep their texts

    // A printer that cannot start is reported, not passed over.
    p->setOutputFileName(folder->file(QStringLiteral("no such folder/printed.pdf")));
    EXPECT_FALSE(report->QuickRep1->Print());
    // The list was still empty before this attempt, so the one message comes from the failed
    // start.
    EXPECT_EQ(boxes.texts, QStringList{kPrintFailed});
}
