/*
 * Drives the locker windows from the outside: a test puts rows into the test database, opens a
 * window through the button, menu or function that normally opens it, works its fields, and then
 * compares labels, message texts and table rows. The work inside a window sits in a callback given
 * to test::whenShown, which has to be registered before the call that opens the window; windows
 * opened from windows nest their callbacks the same way. The checks after the opening call rely on
 * the window being closed again by then. Forms, datasets and the desk panel are globals, so
 * several tests also check that a window leaves its dataset closed.
 */
#include "access/login.h"
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "frontdesk/xzjsr.h"
#include "lockers/czyg.h"
#include "lockers/czygreport.h"
#include "lockers/hytg.h"
#include "lockers/xzyg.h"
#include "lockers/yggl.h"
#include "lockers/ygczreport.h"
#include "lockers/ygsz.h"
#include "lockers/ygxf.h"
#include "lockers/ygztreport.h"
#include "printing/render.h"
#include "support/pages.h"
#include "lockers/zjyg.h"
#include "members/hyxxlr.h"
#include "support/windows.h"
#include "ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

// The row of a grid whose column holds the text; -1 when none does.
int rowOf(ui::DBGrid *g, const char *column, const char *text) {
    // Rows count from 0 in the dataset's present order, so a result holds only until the list is
    // filtered or reopened. The first match wins, and the text is compared with the cell as
    // displayed.
    for (int r = 0; r < g->dataset()->rowCount(); ++r)
        if (g->cellText(r, q(column)) == q(text)) return r;
    return -1;
}

// Selects the record and then sends a real mouse click, for windows whose labels or buttons follow
// the click. The click aims at column 1, which must be visible, since a hidden column has no
// rectangle to hit.
void click(ui::DBGrid *g, int row) {
    g->selectRecord(row);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->QTableView::model()->index(row, 1)).center());
}
}  // namespace

class LockerWindows : public test::WindowTest {
protected:
    // The base SetUp has to run first, because everything after it uses db(). The update has no
    // where clause, so both members get the phone and address that the receipt is later compared
    // with.
    void SetUp() override {
        test::WindowTest::SetUp();
        test::addCardType(db(), q("月卡"), 0, 30);
        test::addMember(db(), q("M1"), {{q("会员类型"), q("月卡")}});
        test::addMember(db(), q("M2"), {{q("会员类型"), q("次卡")}});
        db().exec(q("update [用户信息] set [联系电话]='0471-1234567',[联系地址]='青城路1号'"));
    }
    // Queries the table on each call, so it tells what a window has stored and not what an open
    // form still displays.
    Row locker(const char *number) {
        return db().query(q("select * from [衣柜设置] where [衣柜编号]=:ygbh"), {{q("ygbh"), q(number)}}).first();
    }
    // The order makes first() the earliest rental and the last row the latest, which the tests
    // rely on to tell a rental from its return.
    Rows rentals() { return db().query(q("select * from [衣柜出租] order by [编号]")); }
    // The receipt's labels as the preview shows them; the preview is closed.
    void receiptWhenPreviewed() {
        // The callback runs after this function has returned, so the list is shared and captured
        // by value; a reference to a local would dangle.
        auto texts = std::make_shared<QStringList>();
        test::whenShown(q("PaskPreview"), [texts](QWidget *w) {
            // This order fixes the positions in the receipt: the title is entry 0, the locker
            // number entry 1, and phone and address come last.
            for (QRLabel *l : {czygreportForm->QRLabel1, czygreportForm->QRLabel2, czygreportForm->QRLabel3,
                               czygreportForm->QRLabel4, czygreportForm->QRLabel5, czygreportForm->QRLabel6,
                               czygreportForm->QRLabel7, czygreportForm->QRLabel8, czygreportForm->QRLabel9,
                               czygreportForm->QRLabel10})
                *texts << l->text;
            w->close();
        });
        // Handed out while still empty and filled by the callback. If no preview appears, the
        // later comparison with the expected labels fails on the empty list.
        receipt = texts;
    }
    // Null until receiptWhenPreviewed is called; a further call replaces the list.
    std::shared_ptr<QStringList> receipt;
};

// Takes the locker list through refusal for lack of rights, adding a series, changing and
// deleting. The grid's dataset is checked while the window is open, the table itself after it has
// closed.
TEST_F(LockerWindows, TheLockerListAddsASeriesAndGuardsRentedLockers) {
    test::MessageBoxes boxes;
    setOperatorName(q("张三"));
    mainForm->runNavigation(q("衣柜设置"));
    EXPECT_EQ(boxes.texts, QStringList{q("对不起，您无权进行衣柜设置！")});
    setOperatorName(q("超级用户"));
    // Emptied so that the later positions count from here: the deposit message becomes entry 0 and
    // the two refusals for the rented locker follow it.
    boxes.texts.clear();

    test::whenShown(q("ygszForm"), [&](QWidget *) {
        test::whenShown(q("zjygForm"), [&](QWidget *) {
            EXPECT_EQ(zjygForm->AddMode, TzjygForm::Adding);
            EXPECT_EQ(zjygForm->Label1->text(), q("起始编号："));
            EXPECT_FALSE(zjygForm->ComboBox1->isVisible());
            EXPECT_TRUE(zjygForm->Edit3->isVisible());
            // The x and the dash are dropped and the digits join the 0 already in the field,
            // giving 010. With start 1 and prefix A this creates ten lockers, A1 to A10.
            QTest::keyClicks(zjygForm->Edit2, q("x1-0"));  // digits only
            EXPECT_EQ(zjygForm->Edit2->text(), q("010"));
            zjygForm->Edit1->setText(q("1"));
            zjygForm->Edit3->setText(q("A"));
            zjygForm->CurrencyEdit1->setText(q("-50"));
            // A refused entry keeps the dialog open, so the same form can be corrected to 50 and
            // confirmed again.
            zjygForm->BitBtn1->click();
            EXPECT_EQ(boxes.last(), q("押金不能小于零！"));
            zjygForm->CurrencyEdit1->setText(q("50"));
            zjygForm->BitBtn1->click();
        });
        ygszForm->SpeedButton1->click();
        ASSERT_EQ(korvtDMForm->ADODS_ygsz->rowCount(), 10);
        // Row 9 is the tenth. Sorted as plain text, A10 would stand right after A1 and A9 would be
        // here, so this also checks the order of the numbers.
        EXPECT_EQ(ygszForm->DBGrid1->cellText(9, q("衣柜编号")), q("A10"));
        EXPECT_TRUE(ygszForm->DBGrid1->isColumnHidden(0));

        db().exec(q("update [衣柜设置] set [状态]='已租' where [衣柜编号]='A1'"));
        db().exec(q("update [衣柜设置] set [状态]='损坏' where [衣柜编号]='A2'"));
        // The two updates went straight to the table, past the open dataset; the grid has to be
        // reopened before it can show the new states.
        ygszForm->reopenList();
        ygszForm->DBGrid1->selectRecord(rowOf(ygszForm->DBGrid1, "衣柜编号", "A1"));
        ygszForm->SpeedButton2->click();
        ygszForm->SpeedButton3->click();
        EXPECT_EQ(boxes.texts.mid(1), (QStringList{q("该衣柜处于已租状态，不能修改！"), q("该衣柜处于已租状态，不能删除！")}));

        // a damaged locker is changed by a double click and deleted after the question
        ygszForm->DBGrid1->selectRecord(rowOf(ygszForm->DBGrid1, "衣柜编号", "A2"));
        test::whenShown(q("zjygForm"), [&](QWidget *) {
            EXPECT_EQ(zjygForm->Label2->text(), q("衣柜名称："));
            EXPECT_EQ(zjygForm->ComboBox1->currentText(), q("损坏"));
            EXPECT_FALSE(zjygForm->Edit3->isVisible());
            EXPECT_EQ(zjygForm->CurrencyEdit1->text(), q("50.00"));
            // A3 comes from the series, so the name is taken and the dialog stays open; B2 is free
            // and goes through.
            zjygForm->Edit1->setText(q("A3"));
            zjygForm->BitBtn1->click();
            EXPECT_EQ(boxes.last(), q("衣柜编号已存在！"));
            zjygForm->Edit1->setText(q("B2"));
            zjygForm->ComboBox1->setCurrentText(q("可用"));
            zjygForm->BitBtn1->click();
        });
        // Emits the grid's signal directly instead of using the mouse. Row 1 is A2's place in the
        // list, the record selected above.
        Q_EMIT ygszForm->DBGrid1->recordDoubleClicked(1);
        EXPECT_EQ(locker("B2").str(q("状态")), q("可用"));
        // Answers no to the first question only. The second click on delete goes through, so of
        // the ten lockers nine remain; a first click that deleted as well would leave fewer.
        boxes.answer(false);
        ygszForm->DBGrid1->selectRecord(rowOf(ygszForm->DBGrid1, "衣柜编号", "B2"));
        ygszForm->SpeedButton3->click();
        EXPECT_EQ(boxes.last(), q("是否要删除当前记录？"));
        EXPECT_EQ(boxes.captions.last(), q("删除"));
        ygszForm->SpeedButton3->click();
        EXPECT_EQ(korvtDMForm->ADODS_ygsz->rowCount(), 9);
        ygszForm->SpeedButton4->click();
    });
    mainForm->N24->trigger();
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [衣柜设置]")), 9);
    EXPECT_FALSE(korvtDMForm->ADODS_ygsz->isOpen());
}

// Follows two members at the desk: M1 rents long term with a receipt and renews, M2 rents for the
// day and returns. The same desk button rents, opens the menu or returns, depending on the locker
// the shown member holds.
TEST_F(LockerWindows, TheFrontDeskRentsLongTermWithAReceiptAndReturnsATemporaryLockerAtOnce) {
    for (const char *n : {"A1", "A2", "A3"}) test::addLocker(db(), q(n), 50);
    db().exec(q("update [衣柜设置] set [状态]='损坏' where [衣柜编号]='A3'"));
    deskPanel->LoadMemberPanel(q("M1"));
    test::MessageBoxes boxes;
    test::whenShown(q("xzygForm"), [&](QWidget *) {
        EXPECT_EQ(xzygForm->CallerMode, TxzygForm::FromFrontDesk);
        EXPECT_EQ(xzygForm->PageControl1->currentWidget(), xzygForm->TabSheet1);
        EXPECT_EQ(korvtDMForm->ADODS_ygsz->rowCount(), 2);  // the free ones
        EXPECT_EQ(xzygForm->Label15->text(), q("A1"));
        EXPECT_EQ(xzygForm->Label19->text(), q("50.00元"));
        // Ticked, the list also holds lockers that are not free, so damaged A3 can be selected and
        // has to be refused on confirming.
        xzygForm->CheckBox1->setChecked(true);
        xzygForm->DBGrid1->selectRecord(rowOf(xzygForm->DBGrid1, "衣柜编号", "A3"));
        xzygForm->BitBtn1->click();
        EXPECT_EQ(boxes.last(), q("该衣柜处于非可用状态，请选择其它的衣柜！"));
        xzygForm->CheckBox1->setChecked(false);
        // The search ignores case: a1 finds A1 and leaves one row.
        xzygForm->Edit1->setText(q("a1"));
        EXPECT_EQ(korvtDMForm->ADODS_ygsz->rowCount(), 1);
        xzygForm->PageControl1->setCurrentWidget(xzygForm->TabSheet2);
        EXPECT_EQ(xzygForm->DateEdit2->date(), test::kToday.addDays(30));
        xzygForm->CurrencyEdit1->setText(q("120"));
        // Deposit and rent together: 50 + 120 = 170.
        EXPECT_EQ(xzygForm->Label13->text(), q("170.00元"));
        xzygForm->CheckBox2->setChecked(true);
        // Has to be registered before the confirming click, which opens the preview.
        receiptWhenPreviewed();
        xzygForm->BitBtn1->click();
    });
    deskPanel->SpeedButton2->click();
    ASSERT_TRUE(receipt);
    EXPECT_EQ(*receipt, (QStringList{q("出租衣柜"), q("衣柜编号:A1"), q("衣柜名称:A1衣柜"), q("租用会员:会员M1(M1)"),
                                     q("衣柜押金:50.00元"), q("收费租金:120.00元"), q("起始日期:2026-12-21"),
                                     q("结束日期:2027-01-20"), q("电话:0471-1234567"), q("地址:青城路1号")}));
    EXPECT_EQ(deskPanel->Label39->text(), q("A1"));
    EXPECT_EQ(deskPanel->Label40->text(), q("2027-01-20"));
    EXPECT_FALSE(korvtDMForm->ADODS_ygsz->isOpen());
    // The dataset is shared, so the a1 filter must not outlive the window; otherwise the next one
    // would start with a narrowed list.
    EXPECT_FALSE(korvtDMForm->ADODS_ygsz->filtered());
    ASSERT_EQ(rentals().size(), 1);
    EXPECT_EQ(rentals().first().real(q("租金")), 120);

    // a rented long-term locker offers the menu; its renewal adds the fee to the rental
    deskPanel->SpeedButton2->click();
    EXPECT_TRUE(deskPanel->PopupMenu1->isVisible());
    deskPanel->PopupMenu1->hide();
    test::whenShown(q("ygxfForm"), [&](QWidget *) {
        EXPECT_EQ(ygxfForm->CallerMode, TygxfForm::FromFrontDesk);
        EXPECT_EQ(ygxfForm->Label10->text(), q("A1衣柜"));
        EXPECT_EQ(ygxfForm->Label11->text(), q("会员M1"));
        EXPECT_EQ(ygxfForm->Label13->text(), q("2027-01-20"));
        // The proposed end is three months after the present one, not after today: 2027-01-20
        // becomes 2027-04-20.
        EXPECT_EQ(ygxfForm->DateEdit1->date(), QDate(2027, 4, 20));
        ygxfForm->CurrencyEdit1->setText(q("-100"));
        ygxfForm->BitBtn1->click();
        EXPECT_EQ(boxes.last(), q("续费金额不能小于零！"));
        ygxfForm->CurrencyEdit1->setText(q("100"));
        ygxfForm->Edit1->setText(q("续三个月"));
        ygxfForm->BitBtn1->click();
    });
    deskPanel->N40->trigger();
    EXPECT_EQ(deskPanel->Label40->text(), q("2027-04-20"));
    // A renewal adds no row. It raises the rent of the existing rental, 120 + 100 = 220, and
    // stores its remark there.
    ASSERT_EQ(rentals().size(), 1);
    EXPECT_EQ(rentals().first().real(q("租金")), 220);
    EXPECT_EQ(rentals().first().str(q("备注")), q("续三个月"));
    EXPECT_EQ(locker("A1").str(q("到期日期")), q("2027-04-20 00:00:00"));

    deskPanel->LoadMemberPanel(q("M2"));
    test::whenShown(q("xzygForm"), [&](QWidget *) {
        EXPECT_TRUE(xzygForm->CheckBox2->isChecked());  // kept from the last rental
        // Left ticked, it would bring up a receipt preview with no callback waiting to close it.
        xzygForm->CheckBox2->setChecked(false);
        xzygForm->Edit3->setText(q("游泳"));
        xzygForm->BitBtn1->click();
    });
    deskPanel->SpeedButton2->click();
    EXPECT_EQ(deskPanel->Label39->text(), q("A2"));
    // Confirmed on the page the window opens with, the rental is temporary and ends on the day it
    // starts. A1 is taken, so A2 is the free locker offered first.
    EXPECT_EQ(deskPanel->Label40->text(), q("2026-12-21"));
    EXPECT_TRUE(locker("A2").boolean(q("临时出租")));

    // Checks inside a callback do not run if the window never appears; the flag turns that case
    // into a failure.
    bool returned = false;
    test::whenShown(q("hytgForm"), [&](QWidget *) {
        returned = true;
        EXPECT_EQ(hytgForm->Label6->text(), q("A2"));
        EXPECT_EQ(hytgForm->Label7->text(), q("A2衣柜"));
        EXPECT_EQ(hytgForm->Label8->text(), q("50.00元"));
        EXPECT_EQ(hytgForm->Label9->text(), q("会员M2"));
        hytgForm->BitBtn1->click();
    });
    deskPanel->SpeedButton2->click();  // a temporary locker is returned at once
    EXPECT_TRUE(returned);
    EXPECT_TRUE(deskPanel->Label39->text().isEmpty());
    EXPECT_TRUE(deskPanel->Label40->text().isEmpty());
    EXPECT_EQ(locker("A2").str(q("状态")), q("可用"));
    // A return is a row of its own with the deposit negated, so 50 and -50 cancel out in a sum.
    EXPECT_EQ(rentals().rows.last().real(q("押金")), -50);
    // One message for the damaged locker and one for the negative fee; no other step may have
    // raised a box.
    EXPECT_EQ(boxes.texts.size(), 2);
}

// The member's row and the locker's row both record who holds a locker. Here they disagree: M1
// points to A1, while A1 names M2, and the locker's row decides.
TEST_F(LockerWindows, TheDeskRefusesALockerThatIsNoLongerTheShownMembers) {
    test::addLocker(db(), q("A1"), 50, {{q("状态"), q("已租")}, {q("会员卡号"), q("M2")}});
    db().exec(q("update [会员信息] set [衣柜编号]='A1' where [会员卡号]='M1'"));  // a pointer left behind
    deskPanel->LoadMemberPanel(q("M1"));
    ASSERT_EQ(deskPanel->Label39->text(), q("A1"));
    test::MessageBoxes boxes;
    // Both menu actions have to check the holder for themselves, since the desk still shows A1 for
    // M1.
    deskPanel->N40->trigger();
    deskPanel->N41->trigger();
    EXPECT_EQ(boxes.texts, QStringList(2, q("该会员没有租用该衣柜！")));
    EXPECT_EQ(locker("A1").str(q("会员卡号")), q("M2"));
}

// The card number N1 is not in the member table while the locker is being chosen, so the choice is
// kept by the entry form and written when the member is saved.
TEST_F(LockerWindows, MemberEntryReservesALockerAndRentsItWhenItSaves) {
    for (const char *n : {"A1", "A2", "A3"}) test::addLocker(db(), q(n), 50);
    test::MessageBoxes boxes;
    test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
        hyxxlrForm->Edit1->setText(q("N1"));
        hyxxlrForm->Edit2->setText(q("新会员"));
        EXPECT_TRUE(hyxxlrForm->SpeedButton1->isVisible());
        test::whenShown(q("xzygForm"), [&](QWidget *) {
            EXPECT_EQ(xzygForm->CallerMode, TxzygForm::FromMemberEntry);
            EXPECT_EQ(xzygForm->MemberCard, q("N1"));
            EXPECT_FALSE(xzygForm->PageControl1->isTabVisible(0));
            EXPECT_EQ(xzygForm->PageControl1->currentWidget(), xzygForm->TabSheet2);
            // A real click, because Label10 has to follow the grid to A3.
            click(xzygForm->DBGrid1, rowOf(xzygForm->DBGrid1, "衣柜编号", "A3"));
            EXPECT_EQ(xzygForm->Label10->text(), q("A3"));
            xzygForm->CurrencyEdit1->setText(q("90"));
            xzygForm->BitBtn1->click();
        });
        hyxxlrForm->SpeedButton1->click();
        EXPECT_EQ(hyxxlrForm->Edit11->text(), q("A3"));
        // Confirming the locker window has only reserved: there is no rental row yet and A3 still
        // counts as free.
        EXPECT_TRUE(rentals().empty());
        EXPECT_EQ(locker("A3").str(q("状态")), q("可用"));
        hyxxlrForm->CurrencyEdit1->setText(q("0"));
        hyxxlrForm->BitBtn1->click();
    });
    AddMemberButton();
    // The streamed text is evaluated only when the check fails, so last() is called only if there
    // is a message.
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.last().toStdString();
    ASSERT_EQ(rentals().size(), 1);
    EXPECT_EQ(rentals().first().str(q("会员卡号")), q("N1"));
    EXPECT_EQ(rentals().first().real(q("租金")), 90);
    EXPECT_EQ(locker("A3").str(q("会员卡号")), q("N1"));
    EXPECT_EQ(test::memberValue(db(), q("N1"), q("衣柜编号")).toString(), q("A3"));
    // the desk shows the new member with his locker
    EXPECT_EQ(deskPanel->Label25->text(), q("N1"));
    EXPECT_EQ(deskPanel->Label39->text(), q("A3"));
    EXPECT_EQ(deskPanel->Label40->text(), test::kToday.addDays(30).toString(q("yyyy-MM-dd")));
}

// Runs one locker through rent, renewal and return from the status window, with its holder M1
// shown at the desk, so the desk labels have to follow each change.
TEST_F(LockerWindows, TheStatusWindowRentsRenewsAndReturnsTheSelectedLocker) {
    for (const char *n : {"A1", "A2", "BA12"}) test::addLocker(db(), q(n), 50);
    db().exec(q("update [衣柜设置] set [状态]='损坏' where [衣柜编号]='A2'"));
    deskPanel->LoadMemberPanel(q("M1"));
    test::MessageBoxes boxes;
    test::whenShown(q("ygglForm"), [&](QWidget *) {
        ui::DBGrid *g = ygglForm->DBGrid1;
        EXPECT_EQ(ygglForm->ComboBox1->currentText(), q("所有"));
        EXPECT_EQ(g->dataset()->rowCount(), 3);
        ygglForm->Edit1->setText(q("a1"));
        ygglForm->ComboBox1->setCurrentText(q("可用"));
        ygglForm->BitBtn1->click();
        // The search matches inside the number and ignores case, so a1 finds BA12 too; A2 fits
        // neither the text nor the state.
        EXPECT_EQ(g->dataset()->rowCount(), 2);  // A1 and BA12
        ygglForm->ComboBox1->setCurrentText(q("所有"));
        ygglForm->Edit1->clear();
        ygglForm->BitBtn1->click();

        // a damaged locker leaves the buttons of the last click and cannot be rented
        click(g, rowOf(g, "衣柜编号", "A1"));
        EXPECT_TRUE(ygglForm->SpeedButton1->isEnabled());
        EXPECT_FALSE(ygglForm->SpeedButton2->isEnabled());
        click(g, rowOf(g, "衣柜编号", "A2"));
        EXPECT_TRUE(ygglForm->SpeedButton1->isEnabled());
        ygglForm->SpeedButton1->click();
        EXPECT_EQ(boxes.last(), q("该衣柜处于不可用状态，不能出租！"));

        click(g, rowOf(g, "衣柜编号", "A1"));
        test::whenShown(q("czygForm"), [&](QWidget *) {
            EXPECT_EQ(czygForm->Label14->text(), q("A1"));
            EXPECT_EQ(czygForm->Label17->text(), q("50.00元"));
            czygForm->BitBtn1->click();
            EXPECT_EQ(boxes.last(), q("请首先选择会员！"));
            // A third level of nesting: the member search opens from the rental dialog, so its
            // callback is registered while that dialog is open.
            test::whenShown(q("xzjsrForm"), [](QWidget *) {
                xzjsrForm->Edit1->setText(q("M1"));
                xzjsrForm->BitBtn1->click();
            });
            czygForm->SpeedButton1->click();
            EXPECT_TRUE(czygForm->Edit1->isReadOnly());
            EXPECT_EQ(czygForm->Label5->text(), q("月卡"));
            czygForm->CurrencyEdit1->setText(q("120"));
            czygForm->BitBtn1->click();
        });
        ygglForm->SpeedButton1->click();
        EXPECT_EQ(g->currentRecord()->str(q("状态")), q("已租"));
        EXPECT_EQ(ygglForm->DBGrid2->dataset()->rowCount(), 1);  // today's records follow

        // The buttons follow the last click, which was on a free locker. Without a new click on
        // the rented one, renewal could still be disabled, and click() on a disabled button does
        // nothing.
        click(g, rowOf(g, "衣柜编号", "A1"));
        test::whenShown(q("ygxfForm"), [&](QWidget *) {
            EXPECT_EQ(ygxfForm->Label13->text(), q("2027-01-20"));
            EXPECT_EQ(ygxfForm->DateEdit1->date(), QDate(2027, 4, 20));
            ygxfForm->CurrencyEdit1->setText(q("100"));
            ygxfForm->CheckBox1->setChecked(true);
            receiptWhenPreviewed();
            ygxfForm->BitBtn1->click();
        });
        ygglForm->SpeedButton2->click();
        EXPECT_EQ(deskPanel->Label40->text(), q("2027-04-20"));
        EXPECT_EQ(rentals().first().real(q("租金")), 220);

        // renamed since the rental: the dialog and the return row take the name he has now
        db().exec(q("update [会员信息] set [会员姓名]='改名M1' where [会员卡号]='M1'"));
        test::whenShown(q("hytgForm"), [&](QWidget *) {
            EXPECT_EQ(hytgForm->Label9->text(), q("改名M1"));
            hytgForm->BitBtn1->click();
        });
        ygglForm->SpeedButton3->click();
        // Two rows for three actions: the rental and the return each add one, the renewal changes
        // the first.
        EXPECT_EQ(ygglForm->DBGrid2->dataset()->rowCount(), 2);
        ygglForm->SpeedButton6->click();
    });
    mainForm->N27->trigger();
    ASSERT_TRUE(receipt);
    // Leaves out phone and address. The renewal's period starts at the old end date, 2027-01-20,
    // and the amount is the fee of 100, not the total of 220.
    EXPECT_EQ(receipt->mid(0, 8), (QStringList{q("衣柜续费"), q("衣柜编号:A1"), q("衣柜名称:A1衣柜"),
                                               q("租用会员:会员M1(M1)"), q("衣柜押金:50.00元"), q("续费金额:100.00元"),
                                               q("起始日期:2027-01-20"), q("结束日期:2027-04-20")}));
    EXPECT_TRUE(deskPanel->Label39->text().isEmpty());  // the member shown returned it
    const Rows r = rentals();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.rows[1].str(q("出租状态")), q("退柜"));
    EXPECT_EQ(r.rows[1].str(q("会员姓名")), q("改名M1"));
    EXPECT_EQ(r.rows[0].str(q("会员姓名")), q("会员M1"));  // the rental keeps the name it was made under
    EXPECT_EQ(r.rows[1].real(q("押金")), -50);
    EXPECT_EQ(boxes.texts.size(), 2);
    EXPECT_FALSE(korvtDMForm->ADODS_ygzt->isOpen());
}

// Prints both pages of the status window through the same button; the page in front decides which
// report comes out.
TEST_F(LockerWindows, BothListsPrintAsTheyAreFiltered) {
    for (const char *n : {"A1", "A2", "A10"}) test::addLocker(db(), q(n), 50);
    db().exec(q("update [衣柜设置] set [状态]='已租',[会员卡号]='M1',[会员姓名]='会员M1' where [衣柜编号]='A10'"));
    const auto rental = [&](const char *kind, const QDateTime &at, double rent, double deposit) {
        test::insertRow(db(), q("衣柜出租"), {{q("会员卡号"), q("M1")}, {q("衣柜编号"), q("A10")}, {q("登记日期"), at},
                                             {q("出租状态"), q(kind)}, {q("租金"), rent}, {q("押金"), deposit}});
    };
    // The three rows test the edges of May: 31 May 21:30 has to count although the end date is
    // entered without a time, and 1 June 00:00 must not.
    rental("租用", QDateTime(QDate(2024, 5, 2), QTime(9, 0)), 120, 50);
    rental("退柜", QDateTime(QDate(2024, 5, 31), QTime(21, 30)), 0, -50);  // the last day, late
    rental("租用", QDateTime(QDate(2024, 6, 1), QTime(0, 0)), 80, 30);
    // Prepares the report while its preview is open, so the document reflects the filter set at
    // that moment. The click returns after the preview has closed, so the document is filled when
    // it is handed back.
    const auto printed = [](QuickRep *report) {
        auto doc = std::make_shared<printing::Document>();
        test::whenShown(q("PaskPreview"), [doc, report](QWidget *w) {
            *doc = report->prepare();
            w->close();
        });
        ygglForm->SpeedButton4->click();
        return doc;
    };
    std::shared_ptr<printing::Document> states, records;
    test::whenShown(q("ygglForm"), [&](QWidget *) {
        ygglForm->ComboBox1->setCurrentText(q("已租"));
        ygglForm->BitBtn1->click();
        states = printed(ygztreportForm->QuickRep1);
        ygglForm->PageControl1->setCurrentWidget(ygglForm->TabSheet2);
        ygglForm->DateEdit1->setDate(QDate(2024, 5, 1));
        ygglForm->DateEdit2->setDate(QDate(2024, 5, 31));
        ygglForm->BitBtn2->click();
        records = printed(ygczreportForm->QuickRep1);
        ygglForm->reject();
    });
    showLockerManagement();
    // Both stay null if the status window never appeared; stopping here keeps the lines below from
    // dereferencing them.
    ASSERT_TRUE(states && records);
    EXPECT_EQ(ygztreportForm->QRLabel2->text, q("衣柜状态：已租"));
    EXPECT_EQ(ygztreportForm->QRLabel3->text, q("打印时间：2026-12-21 10:30:00"));
    ASSERT_EQ(states->pageCount(), 1);
    EXPECT_EQ(states->pages[0].rows(), 1);
    EXPECT_TRUE(states->pages[0].texts().contains(q("A10")));
    // contains() on a string list compares whole entries, so a longer text that merely includes A2
    // would not match.
    EXPECT_FALSE(states->pages[0].texts().contains(q("A2")));

    EXPECT_EQ(ygczreportForm->QRLabel2->text, q("登记日期：2024-05-01 至 2024-05-31"));
    ASSERT_EQ(records->pageCount(), 1);
    EXPECT_EQ(records->pages[0].rows(), 2);
    const QStringList texts = records->pages[0].texts();
    // The totals are the last four texts on the page. The two May rows give 120 + 0 = 120 for the
    // rent and 50 - 50 = 0 for the deposit; the June row would have made them 200 and 30.
    EXPECT_EQ(texts.mid(texts.size() - 4), (QStringList{q("租金合计："), q("120.00"), q("押金合计："), q("0.00")}));
    EXPECT_EQ(test::pageFaults(*records, 0), QStringList());
    const QString path = folder->file(q("records.pdf"));
    EXPECT_EQ(printing::writePdf(*records, path), QString());
    EXPECT_EQ(test::pdfPages(path), 1);
}
