// The sale and return windows driven by their controls, with the payment
// dialogs, the bill's preview, the front desk's write-back and the SMS.
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "frontdesk/deskpanel.h"
#include "frontdesk/frontdesk.h"
#include "access/passwordhash.h"
#include "goods/basket.h"
#include "members/srmm.h"
#include "printing/paskpreview.h"
#include "sales/hyth.h"
#include "sales/hyxf.h"
#include "sales/jzdreport.h"
#include "sales/lhjz.h"
#include "sales/xgxf.h"
#include "sales/xjjz.h"
#include "sms/gateway.h"
#include "sms/session.h"
#include "support/fakegateway.h"
#include "support/windows.h"
#include "ui/grid.h"
#include "ui/style.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace yoga;

namespace {
// The texts compared with the controls are Chinese literals, so they are decoded as UTF-8 and not
// as Latin-1.
QString S(const char *s) { return QString::fromUtf8(s); }

// What a bill showed while its preview was up.
struct ShownBill {
    // The watcher fills the fields by position from three labels, the page height in millimetres
    // and the row count, so their order matters.
    QString operatorKind, member, balance;
    double length = 0;
    int lines = 0;
};
}  // namespace

// Each test opens the sale or the return window for the member shown at the front desk and works
// it through its buttons. Modal dialogs are handled by callbacks registered before the click that
// opens them, and previews by the timer in watchBills(), because the click does not return until
// these are closed.
class Sales : public test::WindowTest {
protected:
    // The windows take the member from the front desk, so the card has to be stored before
    // showMember() is called. The watcher starts last, when the data it reads is in place.
    void SetUp() override {
        WindowTest::SetUp();  // today is 2026-12-21; 10 yuan a point
        test::addCardType(db(), S("金卡"), 0, 365, {{S("折扣率"), 0.9}});
        test::addMember(db(), S("0008"), {{S("会员姓名"), S("张三")}, {S("会员类型"), S("金卡")},
                                          {S("移动电话"), S("13800000000")}, {S("卡内余额"), 100.0}});
        test::addGoods(db(), S("G1"), 10, {{S("商品名称"), S("瑜伽垫")}, {S("预售单价"), 20.0}});
        test::addGoods(db(), S("G2"), 5, {{S("商品名称"), S("瑜伽砖")}, {S("预售单价"), 15.0}});
        test::addGoods(db(), S("S1"), 0, {{S("商品名称"), S("拉伸课")}, {S("预售单价"), 100.0},
                                          {S("是否计库存"), false}, {S("人工服务"), true}});
        // This employee has left, which lets the tests show that the employee lists are not
        // limited to current staff.
        test::addStaff(db(), S("王五"), S("前台"), S("离职"));
        test::addStaff(db(), S("李四"), S("教练"));
        frontDesk().showMember(S("0008"));
        watchBills();
    }
    void TearDown() override {
        // The timer's callback uses the database and the bill form, so it must be gone before the
        // base class takes them down.
        delete billWatch;
        WindowTest::TearDown();
    }
    // Every bill's preview is read and closed.
    void watchBills() {
        // A timer keeps firing inside the event loop of a modal preview, while the test's own next
        // statement has to wait.
        billWatch = new QTimer;
        QObject::connect(billWatch, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *p = qobject_cast<TPaskPreview *>(w);
                // The closing click is queued, so further ticks can find the same preview still
                // open. The mark keeps one bill from being recorded twice.
                if (!p || !p->isVisible() || p->property("read").toBool()) continue;
                p->setProperty("read", true);
                EXPECT_EQ(p->windowModality(), Qt::ApplicationModal);
                TjzdreportForm *f = jzdreportForm;
                // The report is laid out again from the form's present content, which gives the
                // roll length and the number of lines printed.
                const printing::Document doc = f->QuickRep1->prepare();
                bills.append({f->QRLabel5->text, f->QRLabel7->text, f->QRLabel12->text, doc.pageSize().height(),
                              doc.pages[0].rows()});
                // Taken while the preview is up, this count tells whether the money record was
                // already there when the bill appeared.
                moneyRowsAtBill << test::scalar(db(), S("select count(*) from [金额记录]"));
                // Queued, so the preview closes after this callback has returned and not while the
                // loop is still using it.
                QMetaObject::invokeMethod(p->BitBtn1, "click", Qt::QueuedConnection);
            }
        });
        billWatch->start(5);
    }
    // The goods search, then the goods row of a code added with a quantity.
    void addGoods(TBasketForm *f, const char *search, const char *code, const char *quantity) {
        // Works the window as an operator does: search, pick the row, type the quantity, add. A
        // refused quantity leaves the goods panel open, and the caller then has to close it with
        // BitBtn7 before searching again.
        f->Edit1->setText(S(search));
        f->BitBtn1->click();
        ASSERT_TRUE(f->Panel2->isVisibleTo(f));
        Dataset *list = korvtDMForm->ADODS_xssp;
        for (int i = 0; i < list->rowCount(); ++i)
            if (list->row(i).str(S("商品编号")) == S(code)) f->DBGrid2->selectRecord(i);
        // The loop selects nothing when the code is not in the result. Without this check the row
        // that happened to be current would be added instead.
        ASSERT_EQ(f->DBGrid2->currentRecord()->str(S("商品编号")), S(code));
        f->Edit3->setText(S(quantity));
        f->BitBtn6->click();
    }
    // Writes the session state directly, so no login request reaches the gateway and its request
    // list starts with the first message sent.
    void logIn(const test::FakeGateway &gateway) {
        smsSession().SmsOnConsumption = true;
        smsSession().SmsLoginState = S("已登录");
        smsSession().SmsUrl = gateway.url();
        smsSession().SmsRemaining = S("10");
    }
    // The expected body is built with the program's own text and request functions. A comparison
    // therefore proves the kind, member and amount that were passed, not the wording itself.
    QString smsBody(SmsKind kind, double amount) {
        return SmsSendRequest(QString(), QString(), S("13800000000"), AutoSmsText(kind, S("张三"), S("0008"), amount)) +
               S("\r\n");
    }
    // Points come back as a double too, which is exact for the small counts used here.
    double member(const char *column) { return test::memberValue(db(), S("0008"), S(column)).toDouble(); }
    QTimer *billWatch = nullptr;
    // One entry for each preview in the order shown; moneyRowsAtBill runs parallel to it.
    QList<ShownBill> bills;
    QList<qint64> moneyRowsAtBill;
};

TEST_F(Sales, AMemberBuysGoodsAndAServiceByCardAndCashThenReturnsALineToTheCard) {
    // A stored password is what brings up the password dialog. The other tests leave it unset and
    // their windows open at once.
    db().exec(S("update [会员信息] set [会员密码]=:mm"), {{S("mm"), PasswordHash(S("8642"))}});
    TBasketForm *f = hyxfForm;
    // the card's password first: cancelled, nothing opens; a wrong one is asked again
    test::whenShown(S("srmmForm"), [](QWidget *) { srmmForm->BitBtn2->click(); });
    EXPECT_FALSE(f->prepareFromFrontDesk());
    int asked = 0;
    // The wrong and the right password are typed within one showing, so asked stays at 1 only if
    // the dialog remains open after the error.
    test::whenShown(S("srmmForm"), [&asked](QWidget *) {
        ++asked;
        EXPECT_EQ(srmmForm->Label6->text(), S("0008"));
        srmmForm->Edit1->setText(S("1111"));
        srmmForm->BitBtn1->click();
        srmmForm->Edit1->setText(S("8642"));
        srmmForm->BitBtn1->click();
    });
    {
        // The inner scope makes this collector see the password message alone; the checkout
        // further down gets a collector of its own.
        test::MessageBoxes wrong;
        ASSERT_TRUE(f->prepareFromFrontDesk());
        EXPECT_EQ(wrong.texts, QStringList{S("会员密码不正确，请重新输入！")});
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(f->Label16->text(), S("0.90"));
    EXPECT_EQ(f->Label17->text(), S("100.00元"));
    EXPECT_EQ(f->Label18->text(), S("0元"));
    EXPECT_EQ(f->CurrencyEdit2->text(), S("10.00"));
    // Payment by card is preselected and available because the balance is above zero.
    EXPECT_TRUE(f->RadioButton1->isChecked() && f->RadioButton1->isEnabled());
    EXPECT_EQ(f->Label19->text(), S("本次消费共积0分"));

    // 20 × 2 × 0.9. The search text matches more than one article, so the helper has to pick the
    // row by its code.
    addGoods(f, "瑜伽", "G1", "2");  // 36.00
    EXPECT_FALSE(f->Panel2->isVisibleTo(f));
    EXPECT_FALSE(korvtDMForm->ADODS_xssp->isOpen());
    addGoods(f, "G2", "G2", "1");  // 13.50
    addGoods(f, "拉伸", "S1", "1");  // 90.00, and its employee
    ASSERT_TRUE(f->GroupBox4->isVisibleTo(f));
    EXPECT_EQ(f->Label23->text(), S("S1"));
    // Adding, editing, deleting and checking out are locked while the employee panel is open, so
    // the line it writes to cannot move or be booked meanwhile.
    for (QWidget *w : {static_cast<QWidget *>(f->BitBtn1), static_cast<QWidget *>(f->BitBtn2),
                       static_cast<QWidget *>(f->BitBtn3), static_cast<QWidget *>(f->BitBtn4)})
        EXPECT_FALSE(w->isEnabled());  // the line just added waits for its employee
    EXPECT_EQ(korvtDMForm->ADODS_fwyg->rowCount(), 2);  // every employee, also one who has left
    // Record 1 is the second employee, 李四.
    f->DBGrid3->selectRecord(1);
    f->SpeedButton1->click();
    EXPECT_FALSE(f->GroupBox4->isVisibleTo(f));
    EXPECT_TRUE(f->BitBtn4->isEnabled());
    EXPECT_EQ(f->DBGrid1->cellText(2, S("服务员工")), S("李四"));
    // 36.00 + 13.50 + 90.00. At 10 yuan a point this is 13.95, so the preview shows 13.
    EXPECT_EQ(f->CurrencyEdit1->text(), S("139.50"));
    EXPECT_EQ(f->Label19->text(), S("本次消费共积13分"));

    test::FakeGateway gateway;
    gateway.answer.body = test::FakeGateway::reply(S("操作成功"));
    logIn(gateway);
    f->RadioButton4->click();
    f->Edit2->setText(S("生日"));
    test::whenShown(S("lhjzForm"), [](QWidget *w) {
        auto *d = static_cast<TlhjzForm *>(w);
        // The dialog receives the balance from the window and checks the card part against it.
        EXPECT_DOUBLE_EQ(d->CardBalance, 100);
        d->CheckBox1->click();
        // Ticking a part fills in all that is still open, even beyond the balance of 100. The
        // operator has to lower it, and the next tick then finds 39.50 left.
        EXPECT_EQ(d->CurrencyEdit2->text(), S("139.50"));
        d->CurrencyEdit2->setText(S("100"));
        d->CheckBox2->click();
        EXPECT_EQ(d->CurrencyEdit3->text(), S("39.50"));
        d->BitBtn1->click();
    });
    test::MessageBoxes boxes;
    f->BitBtn4->click();
    // The question comes before anything is booked and the message about the SMS comes last.
    EXPECT_EQ(boxes.texts, (QStringList{S("确定要结帐吗？"), S("短信发送成功！")}));
    const Row money = db().query(S("select * from [金额记录]")).first();
    EXPECT_DOUBLE_EQ(money.real(S("储值卡")), 100);
    EXPECT_DOUBLE_EQ(money.real(S("现金")), 39.5);
    EXPECT_DOUBLE_EQ(member("卡内余额"), 0);
    EXPECT_DOUBLE_EQ(member("会员积分"), 13);
    // The checkout writes its results back to the desk panel, which shows the new balance, points
    // and lines without the member being looked up again.
    EXPECT_EQ(deskPanel->Label30->text(), S("0.00元"));
    EXPECT_EQ(deskPanel->Label31->text(), S("13分"));
    EXPECT_EQ(deskPanel->DBGrid2->dataset()->rowCount(), 3);
    ASSERT_EQ(bills.size(), 1);
    EXPECT_EQ(bills[0].operatorKind, S("超级用户（收费单）"));
    EXPECT_EQ(bills[0].member, S("张三/0008"));
    EXPECT_EQ(bills[0].balance, S("0.00元"));
    // The roll grows by 6 mm a line: 86 for these three lines and 74 for the single line of the
    // return below.
    EXPECT_DOUBLE_EQ(bills[0].length, 86);
    EXPECT_EQ(bills[0].lines, 3);
    EXPECT_EQ(moneyRowsAtBill, QList<qint64>{1});  // the bill comes after the commit
    ASSERT_EQ(gateway.requests.size(), 1);
    // The message names the whole amount of 139.50, not the 100 taken from the card.
    EXPECT_EQ(QString::fromLatin1(gateway.body(0)), smsBody(SmsKind::Consumption, 139.5));
    EXPECT_EQ(test::goodsValue(db(), S("G1"), S("数量")).toDouble(), 8);
    EXPECT_EQ(db().query(S("select [备注] from [会员消费]")).first().str(S("备注")), S("生日"));
    EXPECT_FALSE(f->isVisible());

    // the return: to the card, whatever the balance; no credit card, no combined refund
    TBasketForm *r = hythForm;
    test::whenShown(S("srmmForm"), [](QWidget *) {
        srmmForm->Edit1->setText(S("8642"));
        srmmForm->BitBtn1->click();
    });
    // The return window asks for the password again; the earlier entry for the sale does not carry
    // over.
    ASSERT_TRUE(r->prepareFromFrontDesk());
    EXPECT_EQ(r->BitBtn4->text(), S("退费确定"));
    // The balance is 0 at this point. A sale would disable payment by card, but a refund adds to
    // the card and needs no balance.
    EXPECT_TRUE(r->RadioButton1->isChecked() && r->RadioButton1->isEnabled());
    EXPECT_FALSE(r->RadioButton3->isEnabled() || r->RadioButton4->isEnabled());
    EXPECT_EQ(r->Label19->text(), S("本次退货共退0分"));
    // Both windows share one basket table, so opening the return has to empty it or the three sold
    // lines would be refunded.
    EXPECT_EQ(basketSize(db(), Basket::Sale), 0);
    addGoods(r, "G2", "G2", "1");
    EXPECT_EQ(r->Label19->text(), S("本次退货共退1分"));
    r->BitBtn4->click();
    // 15 × 0.9 goes back onto the empty card, and 1 of the 13 points is taken away.
    EXPECT_DOUBLE_EQ(member("卡内余额"), 13.5);
    EXPECT_EQ(deskPanel->Label30->text(), S("13.50元"));
    EXPECT_EQ(deskPanel->Label31->text(), S("12分"));
    ASSERT_EQ(bills.size(), 2);
    EXPECT_EQ(bills[1].operatorKind, S("超级用户（退费单）"));
    EXPECT_DOUBLE_EQ(bills[1].length, 74);
    ASSERT_EQ(gateway.requests.size(), 2);
    EXPECT_EQ(QString::fromLatin1(gateway.body(1)), smsBody(SmsKind::Return, 13.5));
    // One sold and one returned bring the stock back to its starting value.
    EXPECT_EQ(test::goodsValue(db(), S("G2"), S("数量")).toDouble(), 5);
}

// The basket's total is followed through every step, from three lines at the member's rate to
// edits and a deletion, with each refusal leaving it unchanged.
TEST_F(Sales, TheBasketRefusesBadInputAndTheEditorPreviewsWhatItStores) {
    TBasketForm *f = hyxfForm;
    ASSERT_TRUE(f->prepareFromFrontDesk());
    test::MessageBoxes boxes;
    f->BitBtn4->click();
    EXPECT_EQ(boxes.last(), S("请选择要消费的商品！"));

    for (const char *bad : {"-", "-2", "1.2.3", "9999999999"}) {
        addGoods(f, "", "G1", bad);
        EXPECT_TRUE(f->Panel2->isVisibleTo(f)) << bad;  // nothing added: the list stays
        // Closes the goods panel left open by the refusal, so the next round starts from the
        // basket again.
        f->BitBtn7->click();
    }
    // Skipping a single text is enough because an empty basket is refused before the question
    // whether to check out. The four messages match the four inputs in order.
    EXPECT_EQ(boxes.texts.mid(1), (QStringList{S("消费数量必须是有效的数字！"), S("消费数量不能小于零！"),
                                              S("消费数量必须是有效的数字！"), S("消费数量最多为9位整数、6位小数！")}));
    EXPECT_EQ(basketSize(db(), Basket::Sale), 0);

    // An empty search text lists all the goods, and the helper then picks the row by its code.
    addGoods(f, "", "G1", "1");
    addGoods(f, "", "G2", "1");
    addGoods(f, "", "S1", "1");
    f->SpeedButton2->click();  // no employee: the line keeps an empty one
    EXPECT_TRUE(f->DBGrid1->cellText(2, S("服务员工")).isEmpty());
    // 18.00 + 13.50 + 90.00. The service counts in full although no employee was chosen.
    EXPECT_EQ(f->CurrencyEdit1->text(), S("121.50"));

    // the editor on the first line: quantity 1 to 2 doubles it, the total follows
    f->DBGrid1->selectRecord(0);
    TxgxfForm *e = xgxfForm;
    test::whenShown(S("xgxfForm"), [e](QWidget *) {
        EXPECT_EQ(e->Label12->text(), S("20"));
        EXPECT_EQ(e->Edit1->text(), S("1.00"));
        EXPECT_EQ(e->Edit2->text(), S("0.90"));
        // The employee box is offered for service lines, and this line is goods.
        EXPECT_FALSE(e->ComboBox1->isVisible());
        e->CurrencyEdit1->setText(S("2.25"));
        e->Edit1->setText(S("0.5"));
        e->Edit2->setText(S("1"));
        // 2.25 × 0.5 is 112.5 cents, and the even neighbour is 112. The preview must round as the
        // stored amount does, or the operator would see a cent that is not booked.
        EXPECT_EQ(e->Label13->text(), S("1.12元"));  // halves of a cent to even, as stored
        e->Edit2->setText(S("1.5"));
        // The handler can go on typing after this click only because a refusal keeps the editor
        // open.
        e->BitBtn1->click();  // refused: stays open
        e->CurrencyEdit1->setText(S("20"));
        e->Edit1->setText(S("2"));
        e->Edit2->setText(S("0.90"));
        EXPECT_EQ(e->Label13->text(), S("36.00元"));
        e->BitBtn1->click();
    });
    f->BitBtn2->click();
    EXPECT_EQ(boxes.last(), S("折扣率不能大于1！"));
    // The line rises from 18.00 to 36.00, which lifts the total from 121.50 to 139.50.
    EXPECT_EQ(f->CurrencyEdit1->text(), S("139.50"));
    EXPECT_EQ(f->DBGrid1->cellText(0, S("总金额")), S("36.00"));

    // a rate of three decimals is typed whole, the preview is what is stored,
    // and the editor shows the line again as it stands
    f->DBGrid1->selectRecord(0);
    test::whenShown(S("xgxfForm"), [e](QWidget *) {
        e->Edit2->clear();
        // Typed key by key because setText() bypasses a line edit's validator, and a field limited
        // to two decimals would go unnoticed.
        QTest::keyClicks(e->Edit2, S("0.875"));
        EXPECT_EQ(e->Edit2->text(), S("0.875"));
        e->CurrencyEdit1->setText(S("2.25"));
        e->Edit1->setText(S("0.125"));
        // 2.25 × 0.125 × 0.875 is 0.24609375, rounded to the nearest cent.
        EXPECT_EQ(e->Label13->text(), S("0.25元"));  // 24.609375 cents
        e->BitBtn1->click();
    });
    f->BitBtn2->click();
    EXPECT_EQ(f->DBGrid1->cellText(0, S("总金额")), S("0.25"));
    EXPECT_EQ(f->DBGrid1->cellText(0, S("折扣率")), S("0.875"));
    // Opened once more to show that the stored quantity and rate come back with all their
    // decimals. A display cut to 0.13 and 0.88 would change the line on the next confirmation.
    test::whenShown(S("xgxfForm"), [e](QWidget *) {
        EXPECT_EQ(e->Edit1->text(), S("0.125"));
        EXPECT_EQ(e->Edit2->text(), S("0.875"));
        EXPECT_EQ(e->Label13->text(), S("0.25元"));
        e->CurrencyEdit1->setText(S("20"));
        e->Edit1->setText(S("2"));
        e->Edit2->setText(S("0.90"));
        e->BitBtn1->click();
    });
    f->BitBtn2->click();
    EXPECT_EQ(f->CurrencyEdit1->text(), S("139.50"));

    // the service line's editor offers every employee
    f->DBGrid1->selectRecord(2);
    test::whenShown(S("xgxfForm"), [e](QWidget *) {
        EXPECT_TRUE(e->ComboBox1->isVisible());
        // Both employees are offered, including the one who has left, so an older line can keep
        // its name.
        EXPECT_EQ(e->ComboBox1->count(), 2);
        e->ComboBox1->setCurrentIndex(e->ComboBox1->findText(S("李四")));
        e->BitBtn1->click();
    });
    f->BitBtn2->click();
    EXPECT_EQ(f->DBGrid1->cellText(2, S("服务员工")), S("李四"));

    // deleting the second of three renumbers the third and lowers the total
    f->DBGrid1->selectRecord(1);
    f->BitBtn3->click();
    // The former third line now stands at index 1 and has been renumbered to 2. Its number counts
    // from 1 while the grid rows count from 0.
    EXPECT_EQ(f->DBGrid1->cellText(1, S("序号")), S("2"));
    EXPECT_EQ(f->CurrencyEdit1->text(), S("126.00"));

    // a card payment above the balance: refused, nothing written
    f->RadioButton1->click();
    f->BitBtn4->click();
    EXPECT_EQ(boxes.last(), S("卡内余额不足，请选用其它方式结帐！"));
    EXPECT_EQ(test::scalar(db(), S("select count(*) from [金额记录]")), 0);
    EXPECT_TRUE(bills.isEmpty());
}

// Each window is opened twice with the focus left on the checkout button. Text typed blindly must
// land in an empty search field both times.
TEST_F(Sales, EveryOpeningTypesIntoTheGoodsSearchWhereverTheLastOneEnded) {
    for (TBasketForm *f : {static_cast<TBasketForm *>(hyxfForm), static_cast<TBasketForm *>(hythForm)}) {
        SCOPED_TRACE(f->windowTitle().toStdString());
        QStringList typed;
        for (int opening = 0; opening < 2; ++opening) {
            test::whenShown(f->objectName(), [&typed, f](QWidget *w) {
                // Types into whichever widget has the focus and then reads Edit1, so a focus
                // elsewhere shows as a missing text. A search text kept from the first opening
                // would show as G1G1.
                QWidget *at = test::focusIn(w);
                if (at) QTest::keyClicks(at, S("G1"));
                typed << f->Edit1->text();
                f->BitBtn4->setFocus();  // as a click on the checkout leaves it
                // Escape ends the modal window, which lets openFromFrontDesk() return to the loop.
                test::pressKeys(w, {Qt::Key_Escape});
            });
            f->openFromFrontDesk();
            EXPECT_FALSE(f->isVisible());
        }
        EXPECT_EQ(typed, (QStringList{S("G1"), S("G1")}));
    }
}

// Once a goods row or an employee is chosen, or the panel cancelled, the
// operator goes on from the basket, whose new line is the current one.
TEST_F(Sales, AfterEachPanelTheFocusIsOnTheBasket) {
    TBasketForm *f = hyxfForm;
    ASSERT_TRUE(f->prepareFromFrontDesk());
    f->show();
    // Qt reports a focus widget only for an active window, so the steps below would read none
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QStringList at;
    // Pending events are handled first, because a focus change may still be queued when the click
    // returns. Each step records the focused widget and the current basket line.
    const auto focus = [&at, f](const char *step) {
        QApplication::processEvents();
        QWidget *w = QApplication::focusWidget();
        at << S(step) + S(": ") + (w ? w->objectName() : S("none")) + S(" line ") +
                  QString::number(f->DBGrid1->currentRecordIndex());
    };
    addGoods(f, "G1", "G1", "1");
    focus("goods");
    addGoods(f, "S1", "S1", "1");
    f->SpeedButton1->click();
    focus("chosen");
    addGoods(f, "S1", "S1", "1");
    f->SpeedButton2->click();
    focus("cancelled");
    // Opens the goods search and leaves it without adding, so the current line stays at 2.
    f->BitBtn1->click();
    f->BitBtn7->click();
    focus("no goods");
    EXPECT_EQ(at, (QStringList{S("goods: DBGrid1 line 0"), S("chosen: DBGrid1 line 1"), S("cancelled: DBGrid1 line 2"),
                               S("no goods: DBGrid1 line 2")}));
    f->BitBtn5->click();
}

// The panel is rendered alone onto a coloured image, and any pixel still in that colour is a place
// where the basket would be visible.
TEST_F(Sales, TheStaffPanelPaintsItsWholeAreaSoTheBasketDoesNotShowThrough) {
    ui::applyApplicationStyle();  // the house look, whose group boxes have a frame and a caption strip
    TBasketForm *f = hyxfForm;
    ASSERT_TRUE(f->prepareFromFrontDesk());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    addGoods(f, "S1", "S1", "1");
    QGroupBox *panel = f->GroupBox4;
    ASSERT_TRUE(panel->isVisibleTo(f));
    // Makes sure the two really overlap; without that a gap in the panel's painting would do no
    // harm and the test would prove nothing.
    EXPECT_TRUE(f->DBGrid1->geometry().intersects(panel->geometry()));  // it lies over the basket
    // Whatever lies under it stays magenta where the panel does not paint.
    QImage shot(panel->size(), QImage::Format_RGB32);
    shot.fill(Qt::magenta);
    // With DrawChildren alone the window background is not added to the picture, so only what the
    // panel and its children paint themselves covers the magenta.
    panel->render(&shot, {}, {}, QWidget::DrawChildren);
    int through = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) through += shot.pixel(x, y) == QColor(Qt::magenta).rgb();
    EXPECT_EQ(through, 0);
    // The caption strip is part of the covered area, so the title has to remain and not be dropped
    // to fill the gap.
    EXPECT_EQ(panel->title(), S("选择服务员工"));
    f->BitBtn5->click();
}

// A balance of 0 and a missing card type leave a full price and cash as the preselected payment.
TEST_F(Sales, TheCashDialogTakesAtLeastTheAmountDueAndBooksTheAmountDue) {
    db().exec(S("update [会员信息] set [卡内余额]=0"));
    // The member keeps the old type name, which now matches no type, so the rate falls back to
    // 1.00.
    db().exec(S("update [会员卡类型] set [类型名称]='银卡'"));  // the member's type is gone: no discount
    TBasketForm *f = hyxfForm;
    ASSERT_TRUE(f->prepareFromFrontDesk());
    EXPECT_EQ(f->Label16->text(), S("1.00"));
    EXPECT_FALSE(f->RadioButton1->isEnabled());
    EXPECT_TRUE(f->RadioButton2->isChecked());
    addGoods(f, "", "G2", "1");
    // Sending is switched on without a login, so the checkout has to succeed first and then report
    // that no message can go out.
    smsSession().SmsOnConsumption = true;  // and the gateway not logged in

    int shown = 0;
    test::whenShown(S("xjjzForm"), [&shown](QWidget *w) {
        ++shown;
        auto *d = static_cast<TxjjzForm *>(w);
        // The dialog opens with the amount paid equal to the amount due, so confirming at once
        // means exact cash and no change.
        EXPECT_EQ(d->CurrencyEdit1->text(), S("15.00"));
        EXPECT_EQ(d->CurrencyEdit2->text(), S("15.00"));
        EXPECT_EQ(d->CurrencyEdit3->text(), S("0.00"));
        // One cent below the 15.00 due is refused. 20 is accepted and shows 5.00 as change, which
        // is handed back and not booked.
        d->CurrencyEdit2->setText(S("14.99"));
        d->BitBtn1->click();  // refused: it stays
        EXPECT_TRUE(d->isVisible());
        d->CurrencyEdit2->setText(S("20"));
        EXPECT_EQ(d->CurrencyEdit3->text(), S("5.00"));
        d->BitBtn1->click();
    });
    test::MessageBoxes boxes;
    f->BitBtn4->click();
    EXPECT_EQ(shown, 1);
    // The order shows the path: the question, the refusal inside the cash dialog, and the login
    // notice after the sale was booked.
    EXPECT_EQ(boxes.texts,
              (QStringList{S("确定要结帐吗？"), S("付款金额小于应付金额，请重新输入！"), S("请先登录再发短信！")}));
    EXPECT_DOUBLE_EQ(db().query(S("select [现金] from [金额记录]")).first().real(S("现金")), 15);  // not 20
    EXPECT_EQ(bills.size(), 1);  // recorded and billed before the SMS is refused

    // a member removed since the desk showed him
    db().exec(S("delete from [会员信息]"));
    // The desk still shows card 0008, so the refusal comes from reading the member again on
    // opening.
    EXPECT_FALSE(f->prepareFromFrontDesk());
    EXPECT_EQ(boxes.last(), S("会员卡号不存在！"));
}

// The dialog is driven without a basket window: 100 is due and the card holds 60.
TEST_F(Sales, TheCombinedDialogFillsTheRemainderAndRefusesWhatDoesNotAddUp) {
    TlhjzForm *d = lhjzForm;
    d->prepare(100, 60);
    EXPECT_FALSE(d->CurrencyEdit2->isEnabled() || d->CurrencyEdit3->isEnabled() || d->CurrencyEdit4->isEnabled());
    // A ticked part takes what the others leave open: first cash takes all 100, then the card
    // finds 0 left. Parts already filled are not lowered.
    d->CheckBox2->click();
    EXPECT_EQ(d->CurrencyEdit3->text(), S("100.00"));
    d->CheckBox1->click();
    EXPECT_EQ(d->CurrencyEdit2->text(), S("0.00"));
    d->CurrencyEdit3->setText(S("60"));
    // Unticking sets the part back to 0 and locks its field. Ticking it again computes the
    // remainder afresh, 100 - 60 = 40.
    d->CheckBox1->click();
    EXPECT_EQ(d->CurrencyEdit2->text(), S("0.00"));
    EXPECT_FALSE(d->CurrencyEdit2->isEnabled());
    d->CheckBox1->click();
    EXPECT_EQ(d->CurrencyEdit2->text(), S("40.00"));

    test::MessageBoxes boxes;
    d->CheckBox3->click();  // all three ticked, the credit part 0
    // 40 + 60 + 0.01 is one cent over the amount due, so paying too much is refused as well as too
    // little.
    d->CurrencyEdit4->setText(S("0.01"));
    d->BitBtn1->click();
    d->CurrencyEdit4->setText(S("0"));
    // 70 + 30 adds up, so the balance of 60 is what refuses it. In the next try -50 + 150 adds up
    // too, and the negative card part is what stops it.
    d->CurrencyEdit2->setText(S("70"));
    d->CurrencyEdit3->setText(S("30"));
    d->BitBtn1->click();
    d->CurrencyEdit2->setText(S("-50"));
    d->CurrencyEdit3->setText(S("150"));
    d->BitBtn1->click();
    EXPECT_EQ(boxes.texts, (QStringList{S("付款金额不等于应付金额，请重新输入！"), S("储值卡内余额不足，请重新输入！"),
                                        S("储值卡结帐金额不能小于零！")}));
    // Confirmed stays false through the three refusals, so a caller that tests it books nothing
    // after a cancelled dialog.
    EXPECT_FALSE(d->Confirmed);
    d->CurrencyEdit2->setText(S("60"));
    d->CurrencyEdit3->setText(S("40"));
    d->BitBtn1->click();  // the card part equal to the balance
    EXPECT_TRUE(d->Confirmed);
    // Parts holds the split the caller passes on to the checkout once Confirmed is true.
    EXPECT_DOUBLE_EQ(d->Parts.card, 60);
    EXPECT_DOUBLE_EQ(d->Parts.cash, 40);
    EXPECT_EQ(boxes.texts.size(), 3);
}
