/*
 * Drives the print preview through its own buttons, track bar and set-up dialog, and checks what
 * the page view shows and what reaches a PDF file. Preview() blocks until its window closes, so a
 * test hands its checks to preview(), which arranges for them to run inside that window and then
 * closes it. setUp() does the same one level deeper for the modal set-up dialog. Results that
 * outlast the window, such as printed files, message boxes and the report's own page settings, are
 * checked after preview() returns.
 */
#include "printing/paskpreview.h"
#include "samplereport.h"
#include "support/windows.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

using namespace yoga;

namespace yoga::printing {
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PageSetup. A failed comparison then reads, for example, "210 x 297 landscape".
void PrintTo(const PageSetup &p, std::ostream *os) {
    *os << p.paper.width() << " x " << p.paper.height() << (p.orientation == Orientation::Landscape ? " landscape" : "")
        << (p.roll ? " roll" : "");
}
}  // namespace yoga::printing

namespace {
// Hidden windows are left out, so a preview that is closed but not yet deleted does not count as
// open.
QList<TPaskPreview *> previews() {
    QList<TPaskPreview *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TPaskPreview *>(w); p && p->isVisible()) out << p;
    return out;
}
}  // namespace

class PreviewWindow : public test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        report = std::make_unique<test::TsamplereportForm>();
        // A preview left open by a failed check must not hold the test.
        guard = new QTimer;
        QObject::connect(guard, &QTimer::timeout, [] {
            for (TPaskPreview *p : previews()) p->close();
        });
        // The timer repeats every five seconds and also fires inside the event loop of a modal
        // window, where the test's own code is blocked.
        guard->start(5000);
    }
    void TearDown() override {
        // The timer goes first, so it cannot fire while the report is being taken down.
        delete guard;
        report.reset();
        DataTest::TearDown();
    }
    // 100 rows: three pages.
    void threePages() {
        // The rows are handed over in memory, so no query has to be opened for them.
        auto t = std::make_shared<printing::Table>(QStringList{QStringLiteral("充值日期"), QStringLiteral("充值金额")});
        for (int i = 0; i < 100; ++i) t->append({QStringLiteral("2026-12-21 09:00:00"), i});
        report->QuickRep1->setData(t);
    }
    // The report's printer writes a PDF file of the test's folder instead.
    QString printsToPdf(const QString &name) {
        // Call this before the preview prints. The path is returned so that the test can count the
        // pages of the file afterwards.
        const QString path = folder->file(name);
        QPrinter *printer = report->QuickRep1->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return path;
    }
    // Runs checks on the preview while it is up, then closes it.
    void preview(std::function<void(TPaskPreview *)> checks) {
        // Must be arranged before Preview(), which does not return while the window is up. A
        // failed ASSERT inside checks leaves only that function, so the closing click below still
        // happens.
        test::whenShown(QStringLiteral("PaskPreview"), [checks](QWidget *w) {
            auto *p = qobject_cast<TPaskPreview *>(w);
            checks(p);
            p->BitBtn1->click();
        });
        report->QuickRep1->Preview();
    }
    std::unique_ptr<test::TsamplereportForm> report;
    QTimer *guard = nullptr;
};

TEST_F(PreviewWindow, OpensModalOnPageOneAtPageWidthAndReturnsOnlyWhenClosed) {
    threePages();
    // Without this flag the test would pass if the window never came up, because the checks would
    // simply not run.
    bool shown = false;
    // A QPointer turns null when its object is destroyed, which is how the test sees after closing
    // that the window was freed and not merely hidden.
    QPointer<TPaskPreview> window;
    preview([&](TPaskPreview *p) {
        shown = true;
        window = p;
        EXPECT_EQ(p->windowTitle(), QStringLiteral("打印预览"));
        EXPECT_EQ(p->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(QApplication::activeModalWidget(), p);
        EXPECT_TRUE(p->windowState() & Qt::WindowMaximized);
        const std::pair<const char *, const char *> hints[] = {
            {"ToolButton1", "按页面高度显示"}, {"ToolButton2", "按页面宽度显示"}, {"ToolButton3", "按实际大小显示"},
            {"TrackBar1", "任意比例调节"},    {"ToolButton5", "第一页"},          {"ToolButton6", "前一页"},
            {"ToolButton7", "后一页"},        {"ToolButton8", "最后一页"},        {"ToolButton10", "打印机和页面设置"},
            {"ToolButton11", "打印"}};
        for (const auto &[name, hint] : hints) {
            QWidget *c = p->findChild<QWidget *>(QString::fromLatin1(name));
            ASSERT_NE(c, nullptr) << name;
            EXPECT_EQ(c->toolTip(), QString::fromUtf8(hint));
        }
        EXPECT_EQ(p->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->text(), QStringLiteral("关闭"));
        ASSERT_NE(p->findChild<printing::PageView *>(QStringLiteral("QRPreview1")), nullptr);

        EXPECT_EQ(p->TrackBar1->value(), 33);
        EXPECT_EQ(p->QRPreview1->pageNumber(), 1);
        EXPECT_EQ(p->QRPreview1->pageCount(), 3);
        const auto *sheet = qobject_cast<QLabel *>(p->QRPreview1->widget());
        // The page picture may be up to 30 pixels narrower than the viewport but never wider: with
        // 1000 pixels of room it must measure 970 to 1000.
        const int room = p->QRPreview1->viewport()->width();
        EXPECT_LE(sheet->pixmap().width(), room);
        EXPECT_GE(sheet->pixmap().width(), room - 30);
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(window.isNull());  // freed on close
    EXPECT_FALSE(report->QuickRep1->previewing());
}

TEST_F(PreviewWindow, EveryPreviewShowsTheSameToolPicturesSoNoneOutlivesItsWindow) {
    // The style keeps what it drew of each icon in the pixmap cache: pictures
    // made for each preview stayed there after their window was freed.
    QList<qint64> first;
    // The first round sets the list to compare with and the two after it must repeat it. QIcon
    // gives equal cache keys to icons that share the same contents, so a picture made anew for a
    // window would show up as a different key.
    for (int round = 0; round < 3; ++round) {
        QList<qint64> keys;
        preview([&](TPaskPreview *p) {
            // The name filter keeps out any tool button that is not one of the window's own. Nine
            // remain, the same nine that the hint table above lists.
            for (QToolButton *b : p->findChildren<QToolButton *>())
                if (b->objectName().startsWith(QStringLiteral("ToolButton"))) keys << b->icon().cacheKey();
        });
        ASSERT_EQ(keys.size(), 9);
        if (round == 0) first = keys;
        EXPECT_EQ(keys, first);
    }
}

namespace {
// Rows that note, the first time each is read, how many pages the preview
// window had painted by then.
class WatchedRows : public printing::Table {
public:
    using Table::Table;
    // Layout reads the rows through this const method, so the notes are kept in a mutable member.
    // Later reads of a row do not overwrite its first note.
    QVariant value(int row, const QString &column) const override {
        if (!seen.contains(row)) seen[row] = painted();
        return Table::value(row, column);
    }
    // Unlike previews() this does not ask whether the window is visible, so a row read before the
    // window is shown is still matched to it. The result is -1 while there is no preview window
    // with a page view.
    static int painted() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TPaskPreview *>(w); p && p->QRPreview1) return p->QRPreview1->renders();
        return -1;
    }
    mutable QHash<int, int> seen;
};
}  // namespace

TEST_F(PreviewWindow, PageOneIsPaintedOnceAndBeforeTheLaterPagesAreLaidOut) {
    // The test keeps its own pointer to the table, so it can read the notes after the report has
    // used it.
    auto t = std::make_shared<WatchedRows>(QStringList{QStringLiteral("充值日期"), QStringLiteral("充值金额")});
    for (int i = 0; i < 100; ++i) t->append({QStringLiteral("2026-12-21 09:00:00"), i});
    report->QuickRep1->setData(t);
    preview([&](TPaskPreview *p) {
        EXPECT_EQ(p->QRPreview1->renders(), 1);
        EXPECT_EQ(p->QRPreview1->pageCount(), 3);
        EXPECT_EQ(t->seen.value(0), 0);   // page 1 laid out before it is painted…
        EXPECT_EQ(t->seen.value(99), 1);  // … the last page after
        p->ToolButton7->click();
        p->ToolButton6->click();
        // One painting for the opening, one for going to page 2 and one for coming back make
        // three.
        EXPECT_EQ(p->QRPreview1->renders(), 3);
    });
}

TEST_F(PreviewWindow, OpensAtPageWidthUpToTheTrackBarsLargestZoom) {
    struct Case {
        printing::PageSetup page;
        bool capped;
    };
    // The slip is so narrow that page width would need more than the largest zoom; the A4 sheet is
    // wide enough to stay below it. Each case sets the report's page before its preview opens.
    const Case cases[] = {{printing::PageSetup::slip(58, 80), true}, {printing::PageSetup::a4(), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page.paper.width());
        report->QuickRep1->report().page = c.page;
        preview([&](TPaskPreview *p) {
            printing::PageView *v = p->QRPreview1;
            // Paper sizes are in millimetres, so they are turned into screen pixels through the
            // inch of 25.4 mm. At 96 dpi a slip of 58 mm is about 219 pixels wide, and a usable
            // width above 658 pixels already asks for more than 300 %.
            const double width = v->viewport()->width() - 20, pageWidth = c.page.paper.width() * v->logicalDpiX() / 25.4;
            if (c.capped) {
                EXPECT_GT(width / pageWidth * 100, 300);  // at its width a slip would be shown at 300 % and more
                EXPECT_DOUBLE_EQ(v->zoom(), 200);
                // Fitting to the page height must respect the same limit of 200 %.
                p->ToolButton1->click();
                EXPECT_LE(v->zoom(), 200);
            } else {
                EXPECT_LT(v->zoom(), 200);
                EXPECT_NEAR(v->zoom(), width / pageWidth * 100, 5);
            }
            // The bar stands at 33 in both cases although the zooms differ, so its opening
            // position does not tell the zoom.
            EXPECT_EQ(p->TrackBar1->value(), 33);
        });
    }
}

TEST_F(PreviewWindow, PageButtonsStayWithinThePages) {
    threePages();
    preview([](TPaskPreview *p) {
        // The steps form one chain, each starting from the page the step before left. Going back
        // from page 1 stays on 1, and the third click forward stays on 3.
        const std::pair<QToolButton *, int> steps[] = {
            {p->ToolButton6, 1}, {p->ToolButton7, 2}, {p->ToolButton7, 3}, {p->ToolButton7, 3},
            {p->ToolButton6, 2}, {p->ToolButton5, 1}, {p->ToolButton8, 3}, {p->ToolButton5, 1}};
        for (const auto &[button, page] : steps) {
            button->click();
            EXPECT_EQ(p->QRPreview1->pageNumber(), page) << button->objectName().toStdString();
        }
    });
}

TEST_F(PreviewWindow, ZoomFollowsTheTrackBarAndTheFitButtons) {
    threePages();
    preview([](TPaskPreview *p) {
        printing::PageView *v = p->QRPreview1;
        const auto *sheet = qobject_cast<QLabel *>(v->widget());
        // The zoom is twice the bar's value, from 1 for 2 % to 100 for 200 %. Asking for 0 still
        // gives 2 %, so the page picture keeps a width.
        p->TrackBar1->setValue(1);
        EXPECT_DOUBLE_EQ(v->zoom(), 2);
        EXPECT_GT(sheet->pixmap().width(), 0);  // small, never gone
        p->TrackBar1->setValue(0);
        EXPECT_DOUBLE_EQ(v->zoom(), 2);
        p->TrackBar1->setValue(100);
        EXPECT_DOUBLE_EQ(v->zoom(), 200);
        p->ToolButton3->click();
        EXPECT_DOUBLE_EQ(v->zoom(), 100);
        // At 100 % the picture has the paper's real size: 210 mm at 96 dpi is 793.7 pixels, hence
        // the tolerance of one pixel for rounding.
        EXPECT_NEAR(sheet->pixmap().width(), 210 * v->logicalDpiX() / 25.4, 1);
        p->ToolButton1->click();
        QCoreApplication::processEvents();  // the scroll bars follow the new size
        EXPECT_LE(sheet->pixmap().height(), v->viewport()->height());
        EXPECT_FALSE(v->verticalScrollBar()->isVisible());
        p->ToolButton2->click();
        QCoreApplication::processEvents();
        EXPECT_LE(sheet->pixmap().width(), v->viewport()->width());
        EXPECT_GT(sheet->pixmap().width(), v->viewport()->width() - 30);
    });
}

TEST_F(PreviewWindow, AskingAgainWhileTheReportIsOnScreenShowsNothingNew) {
    preview([this](TPaskPreview *) {
        EXPECT_TRUE(report->QuickRep1->previewing());
        // This call runs inside the event loop of the first preview. A second window would be
        // counted by the next check.
        report->QuickRep1->Preview();  // returns at once
        EXPECT_EQ(previews().size(), 1);
    });
    EXPECT_TRUE(previews().isEmpty());
}

TEST_F(PreviewWindow, AnEmptyReportShowsItsTitleAndHeadings) {
    // The query is opened for a card that gives the report no rows. One page is still expected,
    // with the title, the headings and the label of the sum.
    korvtDMForm->ADOQ_hyczjl->setParam(QStringLiteral("hykh"), DummyCardNumber);
    korvtDMForm->ADOQ_hyczjl->open();
    preview([](TPaskPreview *p) {
        // An ASSERT, because the next line reads the first page and must not run without one.
        ASSERT_EQ(p->document().pageCount(), 1);
        const QStringList texts = p->document().pages[0].texts();
        for (const char *t : {"会员充值记录", "充值日期", "备        注", "充值金额合计："})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
        EXPECT_FALSE(qobject_cast<QLabel *>(p->QRPreview1->widget())->pixmap().isNull());
    });
}

TEST_F(PreviewWindow, PrintPrintsWhatIsShownOnTheReportsPrinter) {
    threePages();
    const QString path = printsToPdf(QStringLiteral("preview.pdf"));
    // Created before the preview so that a message raised while printing is caught and not left
    // waiting for an answer.
    test::MessageBoxes boxes;
    preview([](TPaskPreview *p) { p->ToolButton11->click(); });
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(test::pdfPages(path), 3);
}

TEST_F(PreviewWindow, AMissingPrinterIsReported) {
    // The report's printer is left as it is here, not turned to a PDF file, so the outcome depends
    // on the machine.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    test::MessageBoxes boxes;
    preview([](TPaskPreview *p) { p->ToolButton11->click(); });
    EXPECT_EQ(boxes.texts, QStringList{kNoPrinter});
}

namespace {
// Sets the preview's printer up: the set-up dialog, once it is up, is handed
// to `choose` and then closed with 确定 (ok) or 取消.
void setUp(TPaskPreview *p, std::function<void(QDialog *)> choose, bool ok = true) {
    bool seen = false;
    QTimer wait;
    QObject::connect(&wait, &QTimer::timeout, [&] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Until the dialog is up the active modal window is the preview itself, so the timer keeps
        // waiting.
        if (!d || d == p) return;
        // Stopped before choose runs, so that a further tick cannot handle the dialog twice.
        wait.stop();
        // A dialog of another name is closed as well, but the check after the click then fails.
        seen = d->objectName() == QStringLiteral("PrintSetup");
        choose(d);
        ok ? d->accept() : d->reject();
    });
    wait.start(5);
    p->ToolButton10->click();
    EXPECT_TRUE(seen);
}
}  // namespace

TEST_F(PreviewWindow, PrinterSetUpStartsFromTheReportsPaperAndAnUntouchedOkChangesNothing) {
    const printing::PageSetup roll = printing::PageSetup::slip(58, 74);
    report->QuickRep1->report().page = roll;
    // Both ways of closing must have the same result when nothing was touched, so the same checks
    // run for 确定 and 取消.
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        preview([&](TPaskPreview *p) {
            setUp(
                p,
                [](QDialog *d) {
                    EXPECT_EQ(d->windowTitle(), QStringLiteral("打印机和页面设置"));
                    for (const char *b : {"OkButton", "CancelButton"})
                        EXPECT_TRUE(d->findChild<QPushButton *>(QString::fromLatin1(b))) << b;
                    auto *paper = d->findChild<QComboBox *>(QStringLiteral("Paper"));
                    ASSERT_TRUE(paper);
                    // The first entry stands for the report's own paper and is the one selected on
                    // opening.
                    EXPECT_EQ(paper->currentIndex(), 0);
                    EXPECT_EQ(paper->currentText(), QStringLiteral("本报表纸张（58 × 74 毫米）"));
                    EXPECT_TRUE(d->findChild<QRadioButton *>(QStringLiteral("Portrait"))->isChecked());
                },
                ok);
            EXPECT_EQ(p->document().pageSize().width(), 58);
            EXPECT_EQ(p->document().setup.margins, roll.margins);
        });
        EXPECT_EQ(report->QuickRep1->report().page, roll);
    }
}

TEST_F(PreviewWindow, APaperChosenInTheSetUpHoldsForThatPreviewAloneAndNeverReachesAnotherReport) {
    report->QuickRep1->report().page = printing::PageSetup::slip(58, 74);
    // A second form with page settings of its own, there to show that the choice made below does
    // not spread.
    test::TsamplereportForm other;
    preview([&](TPaskPreview *p) {
        setUp(p, [](QDialog *d) {
            auto *paper = d->findChild<QComboBox *>(QStringLiteral("Paper"));
            paper->setCurrentIndex(paper->findText(QStringLiteral("A4（210 × 297 毫米）")));
            d->findChild<QRadioButton *>(QStringLiteral("Landscape"))->setChecked(true);
        });
        EXPECT_EQ(p->document().pageSize(), QSizeF(297, 210));  // laid out again on the paper chosen
        // The new paper takes over the margins of the report, not margins of its own.
        EXPECT_EQ(p->document().setup.margins, report->QuickRep1->report().page.margins);
        setUp(p, [](QDialog *d) {  // the set-up starts from what the preview shows now
            EXPECT_EQ(d->findChild<QComboBox *>(QStringLiteral("Paper"))->currentText(),
                      QStringLiteral("A4（210 × 297 毫米）"));
            EXPECT_TRUE(d->findChild<QRadioButton *>(QStringLiteral("Landscape"))->isChecked());
        });
        // Accepting landscape a second time must not swap the sides again.
        EXPECT_EQ(p->document().pageSize(), QSizeF(297, 210));
    });
    EXPECT_EQ(report->QuickRep1->report().page.paper, QSizeF(58, 74));
    // A new preview of the same report starts from the report's paper, not from the choice made in
    // the last one.
    preview([](TPaskPreview *p) { EXPECT_EQ(p->document().pageSize().width(), 58); });
    // The helper preview() is tied to the fixture's report, so the other form's window is checked
    // and closed here by hand.
    test::whenShown(QStringLiteral("PaskPreview"), [](QWidget *w) {
        EXPECT_EQ(qobject_cast<TPaskPreview *>(w)->document().pageSize(), QSizeF(210, 297));
        w->close();
    });
    other.QuickRep1->Preview();
}

TEST_F(PreviewWindow, PagesChosenInTheSetUpArePrintedAndOnlyFromThatPreview) {
    threePages();
    const QString path = printsToPdf(QStringLiteral("range.pdf"));
    test::MessageBoxes boxes;
    preview([](TPaskPreview *p) {
        setUp(p, [](QDialog *d) {
            EXPECT_TRUE(d->findChild<QComboBox *>(QStringLiteral("Printer"))->currentText().startsWith(QStringLiteral("PDF")));
            d->findChild<QRadioButton *>(QStringLiteral("SomePages"))->setChecked(true);
            d->findChild<QSpinBox *>(QStringLiteral("FromPage"))->setValue(2);
            // The last page is already filled in with the page count, so setting only the first
            // page to 2 asks for pages 2 to 3.
            EXPECT_EQ(d->findChild<QSpinBox *>(QStringLiteral("ToPage"))->value(), 3);
        });
        p->ToolButton11->click();
    });
    EXPECT_EQ(test::pdfPages(path), 2);
    EXPECT_EQ(report->QuickRep1->printer()->outputFileName(), path);  // 确定 kept the printer as it was
    // Printed to the same file without opening the set-up: three pages show that the range ended
    // with the earlier preview.
    preview([](TPaskPreview *p) { p->ToolButton11->click(); });
    EXPECT_EQ(test::pdfPages(path), 3);
    EXPECT_TRUE(boxes.texts.isEmpty());
}
