// The coaching windows driven by their controls: the item list, a package
// sold and lessons taken from the front desk and from the hub, the hub's
// lists, deletion and reports.
#include "access/permissions.h"
#include "access/session.h"
#include "app/mainwindow.h"
#include "coaching/gmsj.h"
#include "coaching/gmsjhzreport.h"
#include "coaching/gmsjmxreport.h"
#include "coaching/sjgl.h"
#include "coaching/sjxf.h"
#include "coaching/sjxfreport.h"
#include "coaching/sjxm.h"
#include "coaching/sjxmgl.h"
#include "data/korvtdm.h"
#include "frontdesk/deskpanel.h"
#include "frontdesk/xzjsr.h"
#include "printing/render.h"
#include "support/pages.h"
#include "support/windows.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

QStringList items(const QComboBox *box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// Reads one column as the grid displays it, top to bottom, so the tests check formatting and row
// order as well as values.
QStringList listed(const ui::DBGrid *grid, const QString &column) {
    QStringList out;
    for (int i = 0; i < grid->dataset()->rowCount(); ++i) out << grid->cellText(i, column);
    return out;
}

// Setting the index from code does not make Qt emit activated, which it keeps for a user's choice.
// It is emitted by hand so that handlers such as the one filling in the item's price run. A text
// not in the list gives index -1 and clears the box.
void choose(QComboBox *box, const QString &text) {
    box->setCurrentIndex(box->findText(text));
    Q_EMIT box->activated(box->currentIndex());
}

// What is in a field replaced by what an operator types: Chinese comes from
// the input method.
void typeInto(QLineEdit *e, const QString &text) {
    // Selecting the old text first makes the input replace it. setText would skip the validator
    // and the textEdited signal, which keys and a committed input method text both go through.
    e->selectAll();
    bool ascii = true;
    for (const QChar c : text) ascii = ascii && c.unicode() < 128;
    if (ascii) {
        QTest::keyClicks(e, text);
        return;
    }
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QCoreApplication::sendEvent(e, &typed);
}

// The member picker, when it shows, chooses the card.
void pickWhenShown(const QString &card) {
    // Must be called before the click that opens the picker, because that click does not return
    // until the picker closes. Setting the card narrows the list, so the member wanted is expected
    // in row 0.
    test::whenShown(q("xzjsrForm"), [card](QWidget *) {
        xzjsrForm->Edit1->setText(card);
        xzjsrForm->DBGrid1->selectRecord(0);
        xzjsrForm->BitBtn1->click();
    });
}

// Reads a report while its preview is up, then closes the preview.
printing::Document previewed(QuickRep *report, const std::function<void()> &print) {
    // The callback is set up before print runs, since printing stays in the preview until it is
    // closed. The report is prepared while the preview is up, when its data is still in place, and
    // closing the window lets print return. If no preview appears, the document stays empty and
    // the expectation on shown fails.
    printing::Document doc;
    bool shown = false;
    test::whenShown(q("PaskPreview"), [&](QWidget *w) {
        shown = true;
        doc = report->prepare();
        w->close();
    });
    print();
    EXPECT_TRUE(shown);
    return doc;
}
}  // namespace

class CoachingWindows : public test::WindowTest {
protected:
    // The staff are chosen to test the coach lists: 赵顾问 is no coach, 钱教练 has left and 李教练 has
    // another status, so only 王教练 and 孙教练 should be offered. The two items cost 150 and 200, and
    // only M1 has an expiry date.
    void SetUp() override {
        WindowTest::SetUp();
        test::addStaff(db(), q("王教练"), q("瑜伽教练"));
        test::addStaff(db(), q("赵顾问"), q("会籍顾问"));
        test::addStaff(db(), q("钱教练"), q("瑜伽教练"), q("离职"));
        test::addStaff(db(), q("李教练"), q("普拉提教练"), q("其它"));
        test::addStaff(db(), q("孙教练"), q("普拉提教练"));
        for (auto [code, name, price] : {std::tuple{"A01", "瑜伽", 150.0}, std::tuple{"A02", "普拉提", 200.0}})
            test::insertRow(db(), q("私教项目"), {{q("项目编号"), q(code)}, {q("项目名称"), q(name)}, {q("项目单价"), price}});
        test::addMember(db(), q("M1"), {{q("会员姓名"), q("张三")}, {q("会员类型"), q("年卡")},
                                        {q("到期日期"), QDate(2027, 6, 30)}});
        test::addMember(db(), q("M2"), {{q("会员姓名"), q("李四")}});
    }
    qint64 rows(const char *table) { return test::scalar(db(), q("select count(*) from [") + q(table) + q("]")); }
};

TEST_F(CoachingWindows, TheItemListAddsChangesAndDeletesThroughItsEditor) {
    test::MessageBoxes boxes;
    // The windows are modal and nested, so the steps are registered from the outside in. This
    // block does not run here but during the click on the hub's button at the end, which returns
    // once the list is closed.
    test::whenShown(q("sjxmglForm"), [&](QWidget *) {
        // Prepares the answers for the next editor and must come before the click that opens it.
        // With cancel set, the second button closes an editor that a refused save has left open;
        // otherwise the click would never return.
        const auto edit = [](const char *code, const char *name, const char *price, bool cancel) {
            test::whenShown(q("sjxmForm"), [=](QWidget *) {
                sjxmForm->Edit1->setText(q(code));
                sjxmForm->Edit2->setText(q(name));
                sjxmForm->CurrencyEdit1->setText(q(price));
                sjxmForm->BitBtn1->click();
                if (cancel) sjxmForm->BitBtn2->click();
            });
        };
        edit("B01", "空中瑜伽", "-1", true);  // refused: the editor stays until cancelled
        sjxmglForm->SpeedButton1->click();
        edit(" B01 ", "空中瑜伽", "180", false);
        sjxmglForm->SpeedButton1->click();
        EXPECT_EQ(sjxmglForm->DBGrid1->currentRecord()->str(q("项目编号")), q("B01"));  // the new row selected

        sjxmglForm->DBGrid1->selectRecord(0);
        test::whenShown(q("sjxmForm"), [](QWidget *) {
            // In an existing item the code is locked, as it identifies the row. The price is shown
            // with two decimals although it was stored as 150.
            EXPECT_FALSE(sjxmForm->Edit1->isEnabled());
            EXPECT_EQ(sjxmForm->CurrencyEdit1->text(), q("150.00"));
            sjxmForm->Edit2->setText(q("高温瑜伽"));
            sjxmForm->BitBtn1->click();
        });
        Q_EMIT sjxmglForm->DBGrid1->recordDoubleClicked(0);

        // The first answer declines the question and leaves the row, still selected, for the
        // second attempt. That one deletes A01, renamed just before, so 高温瑜伽 is missing from the
        // list below.
        boxes.answer(false);
        sjxmglForm->SpeedButton3->click();  // cancelled
        boxes.answer(true);
        sjxmglForm->SpeedButton3->click();
        EXPECT_EQ(listed(sjxmglForm->DBGrid1, q("项目名称")), (QStringList{q("普拉提"), q("空中瑜伽")}));
        sjxmglForm->SpeedButton4->click();
    });
    sjglForm->SpeedButton8->click();
    EXPECT_EQ(boxes.texts, (QStringList{q("项目单价不能小于零！"), q("是否要删除当前记录？"), q("是否要删除当前记录？")}));
    EXPECT_EQ(boxes.captions.last(), q("删除"));
    // Two items at the start, one added, one deleted; the refused entry wrote nothing.
    EXPECT_EQ(rows("私教项目"), 2);
    EXPECT_FALSE(korvtDMForm->ADODS_sjxm->isOpen());
}

TEST_F(CoachingWindows, TheFrontDeskSellsAPackageAndGivesAGift) {
    {
        // The block ends this recorder before the sales begin, so the two refusals are not among
        // the messages counted later.
        test::MessageBoxes boxes;
        deskPanel->BitBtn13->click();  // nobody shown
        deskPanel->LoadMemberPanel(q("M1"));
        // The operator's row holds just a name and no rights, so the purchase is refused. The
        // operator is shared by the whole session and has to be set back before the sales.
        test::insertRow(db(), q("操作人员"), {{q("操作人员"), q("张三")}});
        setOperatorName(q("张三"));
        deskPanel->BitBtn13->click();
        EXPECT_EQ(boxes.texts, (QStringList{q("请首先选择会员！"), q("对不起，您无权进行购买私教操作！")}));
        setOperatorName(kSuperUser);
    }
    test::MessageBoxes boxes;
    const auto sell = [&](const char *number, bool gift) {
        // Registered first, then run by the click on the desk's button. The form opens with the
        // desk's member already filled in, no way to pick another, and no coach preselected.
        test::whenShown(q("gmsjForm"), [=](QWidget *) {
            TgmsjForm *f = gmsjForm;
            EXPECT_EQ(f->Edit1->text(), q("M1"));
            EXPECT_EQ(f->Label12->text(), q("张三"));
            EXPECT_EQ(f->Label14->text(), q("2027-06-30"));
            EXPECT_FALSE(f->SpeedButton2->isVisible());
            EXPECT_EQ(items(f->ComboBox1), (QStringList{q("王教练"), q("孙教练")}));  // coaches in service only
            EXPECT_EQ(f->ComboBox1->currentIndex(), -1);
            choose(f->ComboBox2, q("瑜伽"));
            EXPECT_EQ(f->CurrencyEdit1->text(), q("150.00"));
            f->Edit2->setText(q(number));
            f->CheckBox1->setChecked(gift);
            // The refused save keeps the form open with its entries, so only the coach has to be
            // added before the second press. Each sale therefore leaves one message, two in all.
            f->BitBtn1->click();  // no coach yet
            choose(f->ComboBox1, q("王教练"));
            f->BitBtn1->click();
        });
        deskPanel->BitBtn13->click();
    };
    sell("10", false);
    // The form object survives its closing, so its labels can still be read. The total is 10 times
    // 150.00.
    EXPECT_EQ(gmsjForm->Label20->text(), q("1500.00元"));
    // This label holds the lessons left when the form was opened, before its own sale: 0 at the
    // first, 10 at the second.
    EXPECT_EQ(gmsjForm->Label15->text(), q("0次"));
    sell("2", true);
    EXPECT_EQ(gmsjForm->Label15->text(), q("10次"));
    EXPECT_EQ(boxes.texts, QStringList(2, q("请选择教练！")));
    EXPECT_EQ(listed(deskPanel->DBGrid6, q("数量")), (QStringList{q("10"), q("2")}));
    EXPECT_EQ(listed(deskPanel->DBGrid6, q("状态")), (QStringList{q("购买"), q("赠送")}));
    // The gift of 2 adds nothing, so the sum is the first sale alone.
    EXPECT_EQ(test::scalar(db(), q("select sum([总金额]) from [购买私教]")), 1500);
}

TEST_F(CoachingWindows, TheFrontDeskTakesLessonsFromTheChosenPackageAndRefusesAnExpiredOne) {
    // The validity ends on 2026-12-20 and the tests' day is 2026-12-21, so this package is one day
    // too old.
    const qint64 expired = test::addLessonPackage(db(), q("M1"), 5, {{q("购买日期"), QDate(2026, 1, 1)},
                                                                     {q("有效日期"), QDate(2026, 12, 20)}});
    const qint64 current = test::addLessonPackage(db(), q("M1"), 10, {{q("教练姓名"), q("孙教练")}});
    setOperatorName(q("无权者"));  // lessons from the desk need no right
    test::MessageBoxes boxes;
    deskPanel->BitBtn15->click();
    EXPECT_EQ(boxes.texts, QStringList{q("请首先选择会员！")});
    deskPanel->LoadMemberPanel(q("M1"));
    test::whenShown(q("sjxfForm"), [&](QWidget *) {
        TsjxfForm *f = sjxfForm;
        EXPECT_EQ(f->PurchaseId, expired);  // the oldest first
        // 5 and 10: the expired lessons are part of the total shown, and the refusal comes only
        // when saving.
        EXPECT_EQ(f->Label15->text(), q("15次"));
        EXPECT_FALSE(f->SpeedButton1->isVisible());
        f->BitBtn1->click();
        EXPECT_EQ(boxes.last(), q("该项目已到期！"));
        // Clicking a row changes the package the save will use, together with the coach and the
        // balance shown. The balance of 10 is the limit: 11 is refused, and 3 leaves 7.
        test::clickCell(f->DBGrid1, 1);
        EXPECT_EQ(f->PurchaseId, current);
        EXPECT_EQ(f->Label11->text(), q("孙教练"));
        EXPECT_EQ(f->Label19->text(), q("10"));
        f->Edit2->setText(q("11"));
        f->BitBtn1->click();
        EXPECT_EQ(boxes.last(), q("消费数量不能大于余额数量！"));
        f->Edit2->setText(q("3"));
        f->BitBtn1->click();
    });
    deskPanel->BitBtn15->click();
    // No member, expired package and too many lessons. The lessons finally taken bring up no
    // message.
    EXPECT_EQ(boxes.texts.size(), 3);
    EXPECT_EQ(test::packageValue(db(), current, q("剩余数量")).toInt(), 7);
    EXPECT_EQ(listed(deskPanel->DBGrid7, q("消费数量")), QStringList{q("3")});
    EXPECT_EQ(listed(deskPanel->DBGrid7, q("操作员")), QStringList{q("无权者")});
    // The package without a validity date sorts ahead of the dated one, so 7 comes before 5.
    EXPECT_EQ(listed(deskPanel->DBGrid6, q("数量")), (QStringList{q("7"), q("5")}));  // by validity date
}

TEST_F(CoachingWindows, TheHubSellsAndTakesLessonsForAPickedMember) {
    deskPanel->LoadMemberPanel(q("M2"));
    // Fills the hub without showing it, so that its buttons can be clicked directly and no modal
    // window has to be answered.
    sjglForm->prepare();
    test::MessageBoxes boxes;
    test::whenShown(q("gmsjForm"), [](QWidget *) {
        TgmsjForm *f = gmsjForm;
        // The desk shows M2 at this moment, but a sale from the hub does not take him over: the
        // card starts empty and the button for the picker is visible.
        EXPECT_TRUE(f->Edit1->text().isEmpty());
        EXPECT_TRUE(f->SpeedButton2->isVisible());
        choose(f->ComboBox1, q("孙教练"));
        f->Edit2->setText(q("4"));
        f->BitBtn1->click();  // nobody picked yet
        pickWhenShown(q("M2"));
        f->SpeedButton2->click();
        EXPECT_EQ(f->Label12->text(), q("李四"));
        EXPECT_EQ(f->Label15->text(), q("0次"));
        f->BitBtn1->click();
    });
    sjglForm->SpeedButton1->click();
    EXPECT_EQ(boxes.texts, QStringList{q("请选择会员！")});
    EXPECT_EQ(listed(sjglForm->DBGrid1, q("会员卡号")), QStringList{q("M2")});
    EXPECT_EQ(listed(sjglForm->DBGrid3, q("数量")), QStringList{q("4")});
    EXPECT_EQ(listed(deskPanel->DBGrid6, q("数量")), QStringList{q("4")});  // the desk shows him: it follows

    test::whenShown(q("sjxfForm"), [](QWidget *) {
        // Without a member there is no package and the balance reads 0. Picking M2 selects his
        // only package, which brings in its coach.
        EXPECT_EQ(sjxfForm->Label19->text(), q("0"));
        pickWhenShown(q("M2"));
        sjxfForm->SpeedButton1->click();
        EXPECT_EQ(sjxfForm->Label11->text(), q("孙教练"));
        sjxfForm->BitBtn1->click();
    });
    sjglForm->SpeedButton5->click();
    // The number was left as the form proposes it, 1, so 4 becomes 3.
    EXPECT_EQ(listed(sjglForm->DBGrid1, q("数量")), QStringList{q("3")});
    EXPECT_EQ(listed(sjglForm->DBGrid4, q("会员卡号")), QStringList{q("M2")});
    EXPECT_EQ(listed(deskPanel->DBGrid7, q("消费数量")), QStringList{q("1")});
    // The picker is one shared window that hands its choice to whoever opened it. The mode must
    // now be that of the lesson form, not that of the sale before it.
    EXPECT_EQ(xzjsrForm->CallerMode, TxzjsrForm::CoachingLessonCaller);
}

TEST_F(CoachingWindows, TheHubFiltersItsListsAndDeletesAPurchaseFromTheDetailPage) {
    // Bought 40 days ago, outside the hub's default range of 30 days. It therefore counts in the
    // balances but is absent from the list of purchases.
    test::addLessonPackage(db(), q("M1"), 5, {{q("会员姓名"), q("张三")}, {q("购买日期"), test::kToday.addDays(-40)}});
    const qint64 plain = test::addLessonPackage(db(), q("M1"), 3, {{q("会员姓名"), q("张三")}, {q("项目名称"), q("普拉提")}});
    test::addLessonPackage(db(), q("M2"), 2, {{q("会员姓名"), q("李四")}, {q("教练姓名"), q("孙教练")}});
    test::insertRow(db(), q("私教消费"), {{q("消费日期"), test::kToday}, {q("会员卡号"), q("M1")}, {q("消费数量"), 1},
                                          {q("教练"), q("王教练")}, {q("项目名称"), q("普拉提")}});
    bool opened = false;
    // Navigation opens the hub as a modal window, so this callback has to close it. The rest of
    // the test works on the prepared but hidden window.
    test::whenShown(q("sjglForm"), [&](QWidget *w) {
        opened = true;
        w->close();
    });
    mainForm->runNavigation(q("私教管理"));
    EXPECT_TRUE(opened);
    sjglForm->prepare();
    TsjglForm *h = sjglForm;
    EXPECT_EQ(items(h->ComboBox3), (QStringList{q("所有教练"), q("王教练"), q("孙教练")}));
    EXPECT_EQ(items(h->ComboBox6), (QStringList{q("所有项目"), q("瑜伽"), q("普拉提")}));
    EXPECT_EQ(ui::dateOf(h->DateEdit1), test::kToday.addDays(-30));
    // Balances ignore the date range, so all three packages show: two rows for M1, then the one
    // for M2.
    EXPECT_EQ(listed(h->DBGrid1, q("数量")), (QStringList{q("3"), q("5"), q("2")}));  // by card
    EXPECT_EQ(h->Panel5->text(), q("（张三）购买消费私教明细"));
    EXPECT_EQ(h->DBGrid2->dataset()->rowCount(), 2);
    EXPECT_EQ(h->DBGrid3->dataset()->rowCount(), 2);  // the one of 40 days ago is outside the range

    test::clickCell(h->DBGrid1, 2);
    EXPECT_EQ(h->Panel5->text(), q("（李四）购买消费私教明细"));
    choose(h->ComboBox1, q("孙教练"));
    // The lower-case m matches M1 and M2 alike, and the coach chosen before leaves only M2. With
    // card M1 the two conditions exclude each other, and the empty list also clears the name in
    // the heading and the details below.
    h->Edit1->setText(q("m"));
    h->BitBtn1->click();
    EXPECT_EQ(listed(h->DBGrid1, q("会员卡号")), QStringList{q("M2")});
    h->Edit1->setText(q("M1"));
    h->BitBtn1->click();
    EXPECT_EQ(h->DBGrid1->dataset()->rowCount(), 0);
    EXPECT_EQ(h->Panel5->text(), q("购买消费私教明细"));
    EXPECT_EQ(h->DBGrid2->dataset()->rowCount(), 0);

    // This filter works on the lessons and is separate from the one on the balances. The only
    // lesson is for 普拉提, so 瑜伽 empties the list and 普拉提 brings it back.
    choose(h->ComboBox6, q("瑜伽"));
    h->BitBtn3->click();
    EXPECT_EQ(h->DBGrid4->dataset()->rowCount(), 0);
    choose(h->ComboBox6, q("普拉提"));
    h->BitBtn3->click();
    EXPECT_EQ(h->DBGrid4->dataset()->rowCount(), 1);

    test::MessageBoxes boxes;
    // A balance row can stand for several packages, so nothing is deleted from this page. The
    // click shows a message and switches to the detail records, where the same button asks and
    // then deletes.
    h->SpeedButton2->click();  // on the balance page
    EXPECT_TRUE(h->RadioButton2->isChecked());
    EXPECT_EQ(h->PageControl2->currentWidget(), h->DetailPage);
    h->DBGrid3->selectRecord(h->DBGrid3->dataset()->find(Condition::equals(q("编号"), plain)));
    boxes.answer(true);
    h->SpeedButton2->click();
    EXPECT_EQ(boxes.texts, (QStringList{q("请在明细记录中选择要删除的记录！"), q("是否要删除当前记录？")}));
    // The value of a row that no longer exists comes back as an invalid QVariant, which is how the
    // deletion is recognised.
    EXPECT_EQ(test::packageValue(db(), plain, q("编号")), QVariant());
    EXPECT_EQ(rows("私教消费"), 1);  // nothing reversed
    EXPECT_EQ(h->DBGrid3->dataset()->rowCount(), 1);
    // Run through exec because leaving the hub is what removes the filter and closes the
    // purchases, as the two checks after it require.
    test::whenShown(q("sjglForm"), [h](QWidget *) { h->SpeedButton4->click(); });  // 退出
    h->exec();
    EXPECT_FALSE(korvtDMForm->ADODS_hysjhz->filtered());
    EXPECT_FALSE(korvtDMForm->ADOQ_gmsj->isOpen());
}

TEST_F(CoachingWindows, TheThreeReportsPrintTheListsAsTheyStand) {
    test::addLessonPackage(db(), q("M1"), 5, {{q("会员姓名"), q("张三")}, {q("单价"), 100.5}, {q("总金额"), 502.5}});
    test::addLessonPackage(db(), q("M2"), 2, {{q("会员姓名"), q("李四")}, {q("单价"), 0.0}, {q("总金额"), 0.0},
                                              {q("状态"), q("赠送")}});
    // The long remark is there to strain its column; the layout check on the printed page further
    // down must still find nothing wrong.
    test::insertRow(db(), q("私教消费"), {{q("消费日期"), test::kToday}, {q("会员卡号"), q("M1")}, {q("消费数量"), 2},
                                          {q("教练"), q("王教练")}, {q("备注"), q("很长的备注，很长的备注，很长的备注，很长的备注")}});
    sjglForm->prepare();
    TsjglForm *h = sjglForm;

    const printing::Document balances = previewed(gmsjhzreportForm->QuickRep1, [h] { h->SpeedButton3->click(); });
    ASSERT_EQ(balances.pageCount(), 1);
    // One row per member, with 5 and 2 lessons adding up to the 7 printed as the total.
    EXPECT_EQ(balances.pages[0].rows(), 2);
    EXPECT_TRUE(balances.pages[0].texts().contains(q("合计：")));
    EXPECT_TRUE(balances.pages[0].texts().contains(q("7")));

    h->RadioButton2->setChecked(true);
    // Three days before 2026-12-21 is the 18th, as the label prints it. The rows are still those
    // of the earlier query, because no search button was pressed.
    ui::setDate(h->DateEdit1, test::kToday.addDays(-3));  // typed, not queried: the label still says so
    const printing::Document detail = previewed(gmsjmxreportForm->QuickRep1, [h] { h->SpeedButton3->click(); });
    EXPECT_EQ(gmsjmxreportForm->QRLabel2->text, q("查询时间：2026-12-18 至 2026-12-21"));
    EXPECT_EQ(gmsjmxreportForm->QRLabel3->text, q("打印时间：2026-12-21 10:30:00"));
    EXPECT_EQ(detail.pages[0].rows(), 2);
    for (const char *sum : {"数量合计：", "7", "金额合计：", "502.50", "100.50", "2026-12-21"})
        EXPECT_TRUE(detail.pages[0].texts().contains(q(sum))) << sum;

    choose(h->ComboBox3, q("孙教练"));
    h->BitBtn3->click();  // a filter in force prints too
    const printing::Document none = previewed(sjxfreportForm->QuickRep1, [h] { h->SpeedButton6->click(); });
    // The only lesson belongs to 王教练, so the filter leaves none. A report without rows still has
    // its first page, which is why pages[0] may be read.
    EXPECT_EQ(none.pages[0].rows(), 0);
    choose(h->ComboBox3, q("所有教练"));
    h->BitBtn3->click();
    const printing::Document lessons = previewed(sjxfreportForm->QuickRep1, [h] { h->SpeedButton6->click(); });
    // The lessons have a date range of their own, still 30 days back from the 21st; the change
    // made above concerned the purchases only.
    EXPECT_EQ(sjxfreportForm->QRLabel2->text, q("消费时间：2026-11-21 至 2026-12-21"));
    EXPECT_EQ(lessons.pages[0].rows(), 1);
    EXPECT_TRUE(lessons.pages[0].texts().contains(q("消费合计：")));
    EXPECT_EQ(test::pageFaults(lessons, 0), QStringList());
    const QString path = folder->file(q("lessons.pdf"));
    // An empty string means that the PDF was written; otherwise it would hold the error.
    EXPECT_EQ(printing::writePdf(lessons, path), QString());
    EXPECT_EQ(test::pdfPages(path), 1);
}

TEST_F(CoachingWindows, TheHubsDateRangesTakeTheirLastDayWhole) {
    // Both records carry a time of 18:00 on the last day of the range. Comparing them with the
    // bare date, which means midnight, would leave them out.
    test::addLessonPackage(db(), q("M1"), 5, {{q("购买日期"), QDateTime(test::kToday, QTime(18, 0))}});
    test::insertRow(db(), q("私教消费"), {{q("消费日期"), QDateTime(test::kToday, QTime(18, 0))}, {q("会员卡号"), q("M1")},
                                          {q("消费数量"), 1}});
    sjglForm->prepare();
    EXPECT_EQ(sjglForm->DBGrid3->dataset()->rowCount(), 1);
    EXPECT_EQ(sjglForm->DBGrid4->dataset()->rowCount(), 1);
}

// The desk's day with private coaching, each step on what the one before made.
TEST_F(CoachingWindows, AnOperatorDefinesItemsSellsPackagesTakesLessonsAndPrints) {
    test::MessageBoxes boxes;
    // Types into the editor as an operator would, instead of setting the texts, so that validators
    // and edit handlers take part. The callback must be in place before the click that opens the
    // editor.
    const auto defineItem = [](const char *code, const char *name, const char *price) {
        test::whenShown(q("sjxmForm"), [=](QWidget *) {
            typeInto(sjxmForm->Edit1, q(code));
            typeInto(sjxmForm->Edit2, q(name));
            typeInto(sjxmForm->CurrencyEdit1, q(price));
            sjxmForm->BitBtn1->click();
        });
        sjxmglForm->SpeedButton1->click();
    };
    test::whenShown(q("sjglForm"), [&](QWidget *) {
        test::whenShown(q("sjxmglForm"), [&](QWidget *) {
            defineItem("B01", "空中瑜伽", "180");
            defineItem("B02", "阴瑜伽", "120");
            EXPECT_EQ(listed(sjxmglForm->DBGrid1, q("项目名称")), (QStringList{q("瑜伽"), q("普拉提"), q("空中瑜伽"), q("阴瑜伽")}));
            sjxmglForm->SpeedButton4->click();
        });
        sjglForm->SpeedButton8->click();
        sjglForm->SpeedButton4->click();
    });
    mainForm->runNavigation(q("私教管理"));

    // At the desk: ten lessons sold, two given, and five whose validity ended yesterday.
    deskPanel->Edit1->setFocus();
    // The member is loaded by typing the card and pressing Return, and the label then confirms it.
    // The sales that follow depend on him being shown at the desk.
    QTest::keyClicks(deskPanel->Edit1, q("M1"));
    QTest::keyClick(deskPanel->Edit1, Qt::Key_Return);
    ASSERT_EQ(deskPanel->Label25->text(), q("M1"));
    const auto sell = [](const char *item, const char *number, bool gift, const QDate &validUntil) {
        test::whenShown(q("gmsjForm"), [=](QWidget *) {
            TgmsjForm *f = gmsjForm;
            choose(f->ComboBox1, q("王教练"));
            choose(f->ComboBox2, q(item));
            typeInto(f->Edit2, q(number));
            // A click toggles the box, so this relies on the form opening with it unchecked. The
            // third sale, made after the gift and expected as 购买, shows that the form does reset
            // it.
            if (gift) f->CheckBox1->click();
            // An empty date leaves the package without an end. Only the third sale passes one,
            // yesterday, which makes it expired from the start.
            ui::setDate(f->DateEdit2, validUntil);
            f->BitBtn1->click();
        });
        deskPanel->BitBtn13->click();
    };
    sell("空中瑜伽", "10", false, {});
    EXPECT_EQ(gmsjForm->Label20->text(), q("1800.00元"));
    sell("阴瑜伽", "2", true, {});
    sell("瑜伽", "5", false, test::kToday.addDays(-1));
    EXPECT_EQ(listed(deskPanel->DBGrid6, q("数量")), (QStringList{q("10"), q("2"), q("5")}));
    EXPECT_EQ(listed(deskPanel->DBGrid6, q("状态")), (QStringList{q("购买"), q("赠送"), q("购买")}));

    // At the hub: three lessons taken (the expired package refused), the lists, the reports, a deletion.
    std::vector<printing::Document> printed;
    test::whenShown(q("sjglForm"), [&](QWidget *) {
        TsjglForm *h = sjglForm;
        EXPECT_EQ(h->Panel5->text(), q("（张三）购买消费私教明细"));
        EXPECT_EQ(h->DBGrid2->dataset()->rowCount(), 3);
        h->PageControl1->setCurrentWidget(h->TabSheet2);
        test::whenShown(q("sjxfForm"), [&](QWidget *) {
            TsjxfForm *f = sjxfForm;
            pickWhenShown(q("M1"));
            f->SpeedButton1->click();
            // 10, 2 and 5 lessons, the expired ones included.
            EXPECT_EQ(f->Label15->text(), q("17次"));
            // The three packages were bought on the same day, so their order in the grid is not
            // relied on. Each is found by its remaining number, which differs for all three.
            const int expired = f->DBGrid1->dataset()->find(Condition::equals(q("剩余数量"), 5));
            test::clickCell(f->DBGrid1, expired);
            f->BitBtn1->click();
            EXPECT_EQ(boxes.last(), q("该项目已到期！"));
            test::clickCell(f->DBGrid1, f->DBGrid1->dataset()->find(Condition::equals(q("剩余数量"), 10)));
            typeInto(f->Edit2, q("3"));
            f->BitBtn1->click();
        });
        h->SpeedButton5->click();
        EXPECT_EQ(listed(h->DBGrid4, q("消费数量")), QStringList{q("3")});
        EXPECT_EQ(listed(h->DBGrid4, q("项目名称")), QStringList{q("空中瑜伽")});
        QStringList balances = listed(h->DBGrid1, q("数量"));
        // Sorted as text so that the comparison does not depend on the order of the rows; single
        // digits sort like numbers. The 7 is what is left of 10 after taking 3.
        balances.sort();
        EXPECT_EQ(balances, (QStringList{q("2"), q("5"), q("7")}));

        printed.push_back(previewed(sjxfreportForm->QuickRep1, [h] { h->SpeedButton6->click(); }));
        h->PageControl1->setCurrentWidget(h->TabSheet1);
        printed.push_back(previewed(gmsjhzreportForm->QuickRep1, [h] { h->SpeedButton3->click(); }));
        // Puts the hub on the detail records, which changes what the print button prints. It also
        // lets the delete button below work on the selected purchase at once, without the message
        // it gives on the balance page.
        h->RadioButton2->setChecked(true);
        printed.push_back(previewed(gmsjmxreportForm->QuickRep1, [h] { h->SpeedButton3->click(); }));

        // Selects the expired package by its number of 5, which no other purchase has. Without it,
        // 7 and 2 remain in the balances and later at the desk.
        h->DBGrid3->selectRecord(h->DBGrid3->dataset()->find(Condition::equals(q("数量"), 5)));
        boxes.answer(true);
        h->SpeedButton2->click();
        EXPECT_EQ(h->DBGrid3->dataset()->rowCount(), 2);
        balances = listed(h->DBGrid1, q("数量"));
        balances.sort();
        EXPECT_EQ(balances, (QStringList{q("2"), q("7")}));
        h->SpeedButton4->click();
    });
    mainForm->runNavigation(q("私教管理"));
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0].pages[0].rows(), 1);
    EXPECT_EQ(printed[1].pages[0].rows(), 3);
    EXPECT_TRUE(printed[1].pages[0].texts().contains(q("14")));  // 7 + 2 + 5 left
    EXPECT_EQ(printed[2].pages[0].rows(), 3);
    EXPECT_TRUE(printed[2].pages[0].texts().contains(q("2550.00")));  // 1800 + 0 + 750
    EXPECT_EQ(boxes.texts, (QStringList{q("该项目已到期！"), q("是否要删除当前记录？")}));
    EXPECT_EQ(listed(deskPanel->DBGrid6, q("数量")), (QStringList{q("7"), q("2")}));  // the desk follows
}
