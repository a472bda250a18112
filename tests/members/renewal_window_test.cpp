// The payment window and the renewal prompt, driven by their controls.
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "ui/grid.h"
#include "access/login.h"
#include "frontdesk/xzjsr.h"
#include "members/hyczdjreport.h"
#include "members/hyjf.h"
#include "members/xfts.h"
#include "printing/paskpreview.h"
#include "printing/render.h"
#include "sms/autosms.h"
#include "sms/gateway.h"
#include "support/fakegateway.h"
#include "support/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace yoga;

namespace {
// Drives the payment window through its own controls, from opening it for a member to the saved
// row, the receipt and the values handed back to the caller. The fixture seeds three card types
// and two members, 0008 still valid and 0009 expired, then polls for receipt previews, records
// them and closes them. A test prepares hyjfForm as one of its callers would, registers handlers
// for the dialogs it expects, and clicks BitBtn1. The handlers must be registered before the
// click, because the dialogs run inside it.
QString S(const char *s) { return QString::fromUtf8(s); }

// A missing child is reported by name and then returned as null, because ASSERT_ macros work just
// in functions that return void.
template <typename T>
T *control(QWidget *w, const char *name) {
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    EXPECT_TRUE(c) << name;
    return c;
}
}  // namespace

// Fixture shared by the tests below. Subclass setup runs on top of WindowTest, so the database and
// the global forms exist before the members are added.
class PaymentWindow : public test::WindowTest {
protected:
    // Every receipt preview is read (its labels, the rows stored by then) and closed.
    void watchReceipts() {
        // Polling is needed because a modal preview blocks the code that opened it. The timer
        // still fires in the preview's own event loop, so it can read the labels and close the
        // dialog while the test is waiting inside a click.
        receiptWatch = new QTimer;
        QObject::connect(receiptWatch, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *p = qobject_cast<TPaskPreview *>(w);
                // The mark keeps one preview from being recorded twice: the closing click is only
                // queued, so another tick may still find the same preview visible.
                if (!p || !p->isVisible() || p->property("read").toBool()) continue;
                p->setProperty("read", true);
                QStringList labels;
                // The texts are taken from the report form and not from the preview. The order of
                // this list gives the indexes used later, so receipts[0][8] is the text of
                // QRLabel9.
                for (QRLabel *l : {hyczdjreportForm->QRLabel1, hyczdjreportForm->QRLabel2, hyczdjreportForm->QRLabel3,
                                   hyczdjreportForm->QRLabel4, hyczdjreportForm->QRLabel5, hyczdjreportForm->QRLabel6,
                                   hyczdjreportForm->QRLabel7, hyczdjreportForm->QRLabel8, hyczdjreportForm->QRLabel9,
                                   hyczdjreportForm->QRLabel10, hyczdjreportForm->QRLabel11})
                    labels << l->text;
                receipts << labels;
                rowsAtReceipt << journalRows();
                EXPECT_EQ(p->windowModality(), Qt::ApplicationModal);
                // The hook runs before the closing click is queued, so it sees the preview still
                // open and modal.
                if (onReceipt) onReceipt(p);
                // Queued so that the timer's slot can finish first; the click then closes the
                // preview from the event loop.
                QMetaObject::invokeMethod(p->BitBtn1, "click", Qt::QueuedConnection);
            }
        });
        receiptWatch->start(5);
    }
    void TearDown() override {
        // Deleted before the base class tears down, so that no tick can read the report form or
        // query the database during that time.
        delete receiptWatch;
        WindowTest::TearDown();
    }
    QTimer *receiptWatch = nullptr;
    // One list of eleven label texts per preview, in the order the previews appeared.
    QList<QStringList> receipts;
    // Runs parallel to receipts: the journal row count at the moment that preview was read, which
    // shows whether the save came before it.
    QList<int> rowsAtReceipt;
    // Optional; a test sets it to act while the receipt is open.
    std::function<void(TPaskPreview *)> onReceipt;

    void SetUp() override {
        WindowTest::SetUp();  // today is 2026-12-21
        watchReceipts();
        // The tuples hold days before visits, while addCardType takes visits before days. A zero
        // means no limit: 月卡 and 年卡 have unlimited visits, 次卡 unlimited days.
        for (auto [name, days, visits, price] : {std::tuple{"月卡", 30, 0, 300.5}, std::tuple{"年卡", 365, 0, 1800.0},
                                                 std::tuple{"次卡", 0, 20, 500.0}})
            test::addCardType(db(), S(name), visits, days, {{S("售价"), price}});
        addMember("0008", QDate(2026, 1, 1), QDate(2026, 12, 31));
        addMember("0009", QDate(2026, 1, 1), QDate(2026, 12, 1));  // expired
    }
    // The stored price of 1000 differs from the 300.5 of the 月卡 type on purpose of the price
    // difference test, where 年卡 costs 1800 - 1000 = 800.
    void addMember(const char *card, const QDate &open, const QDate &expiry) {
        test::addMember(db(), S(card),
                        {{S("会员姓名"), S("张三")},
                         {S("会员类型"), S("月卡")},
                         {S("移动电话"), S("13800000000")},
                         {S("开卡日期"), open},
                         {S("到期日期"), expiry},
                         {S("有效次数"), 3},
                         {S("有效天数"), 30},
                         {S("卡内余额"), 12.5},
                         {S("售价"), 1000.0}});
    }
    // The member list's current row, as its opener passes it.
    void openFromList(const char *card) {
        Dataset *list = korvtDMForm->ADODS_hyxx;
        list->open();
        // With no matching card the form is not prepared at all and keeps its former state, so the
        // card has to be added in SetUp or before this call.
        for (int i = 0; i < list->rowCount(); ++i)
            if (list->row(i).str(S("会员卡号")) == S(card)) hyjfForm->prepareFromMemberList(list->row(i));
    }
    // Reads the database anew, so the checks see what was stored and not what the window shows.
    // The card must exist, as the first row is taken directly.
    Row member(const char *card) {
        return db().query(S("select * from [会员信息] where [会员卡号]=:hykh"), {{S("hykh"), S(card)}}).first();
    }
    // Counts the rows of all members together, which is enough since a test starts with an empty
    // journal.
    int journalRows() { return int(db().query(S("select * from [会员充值]")).size()); }
};

TEST_F(PaymentWindow, OpensFromAListRowWithPreviewsAndSavesARenewal) {
    openFromList("0008");
    ThyjfForm *f = hyjfForm;
    EXPECT_EQ(f->CallerMode, kCallerMemberList);
    EXPECT_EQ(control<QLineEdit>(f, "Edit1")->text(), S("0008"));
    EXPECT_EQ(f->Label19->text(), S("12.5元"));
    EXPECT_EQ(f->Label20->text(), S("3次"));
    EXPECT_EQ(f->Label21->text(), S("2026-12-31"));
    EXPECT_EQ(f->ComboBox1->currentText(), S("月卡"));
    // The card is still valid, so the 30 days are added to its old expiry: 2026-12-31 becomes
    // 2027-01-30.
    EXPECT_EQ(f->Label22->text(), S("2027-01-30"));
    EXPECT_EQ(f->Label23->text(), S("不限次数"));
    EXPECT_EQ(f->CurrencyEdit1->text(), S("300.00"));  // 300.5 to whole yuan, halves to even
    EXPECT_EQ(f->Label36->text(), S("2026-12-31"));
    EXPECT_EQ(f->Label37->text(), S("3次"));
    // isVisibleTo asks whether the button would show with its window; isVisible would be false
    // here anyway, as the window has not been shown.
    EXPECT_FALSE(f->SpeedButton2->isVisibleTo(f));
    EXPECT_EQ(f->ComboBox2->currentText(), S("现金"));

    f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(S("年卡")));
    EXPECT_EQ(f->Label22->text(), S("2027-12-31"));
    EXPECT_EQ(f->CurrencyEdit1->text(), S("1800.00"));
    f->CheckBox1->click();  // the price difference, counted from the opening day
    // With the box ticked the 365 days run from the opening day 2026-01-01 instead of the old
    // expiry 2026-12-31. Unticking it must bring back 2027-12-31 and 1800, which the saved row
    // confirms.
    EXPECT_EQ(f->Label22->text(), S("2027-01-01"));
    EXPECT_EQ(f->CurrencyEdit1->text(), S("800.00"));
    f->CheckBox1->click();
    f->Edit2->setText(S("续费"));

    test::MessageBoxes boxes;
    f->BitBtn1->click();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.last().toStdString();
    const Row m = member("0008");
    EXPECT_EQ(m.str(S("会员类型")), S("年卡"));
    EXPECT_EQ(m.str(S("到期日期")), S("2027-12-31 00:00:00"));
    const Row r = db().query(S("select * from [会员充值]")).first();
    EXPECT_EQ(r.str(S("充值说明")), S("交费等级：年卡"));
    EXPECT_DOUBLE_EQ(r.real(S("充值金额")), 1800);
    EXPECT_EQ(r.str(S("备注")), S("续费"));
    EXPECT_TRUE(korvtDMForm->ADODS_hyxx->isOpen());  // the list is read again
    EXPECT_EQ(f->result(), int(QDialog::Accepted));
    ASSERT_EQ(receipts.size(), 1);
    EXPECT_EQ(rowsAtReceipt, QList<int>{1});  // previewed after the commit
    EXPECT_EQ(receipts[0].mid(0, 7), (QStringList{S("Velmora瑜伽会所"), S("会员卡号：0008"), S("会员姓名：张三"),
                                                   S("会员类型：年卡"), S("交费金额：1800"), S("到期日期：2027-12-31"),
                                                   S("累计次数：不限次数")}));
    EXPECT_EQ(receipts[0][8], S("收 款 人：超级用户"));
}

TEST_F(PaymentWindow, AnExpiredCardAsksTheRenewalPrompt) {
    openFromList("0009");
    ThyjfForm *f = hyjfForm;
    int prompts = 0;
    auto answer = [&](bool fromToday, bool save) {
        // The handler runs after answer has returned, so the two flags are captured by value;
        // prompts belongs to the test and can be taken by reference.
        test::whenShown(S("xftsForm"), [&, fromToday, save](QWidget *w) {
            ++prompts;
            EXPECT_EQ(control<QLabel>(w, "Label8")->text(), S("0009"));
            EXPECT_EQ(control<QLabel>(w, "Label11")->text(), S("2026-12-01"));
            EXPECT_EQ(control<QLabel>(w, "Label13")->text(), S("300.00元"));
            EXPECT_EQ(control<QLabel>(w, "Label14")->text(), S("由以前的月卡更换成月卡"));
            // By default the 30 days follow the old expiry, 2026-12-01 to 2026-12-31. The second
            // radio button counts them from today, 2026-12-21, which gives 2027-01-20 and moves
            // the date to the other label.
            EXPECT_EQ(control<QLabel>(w, "Label17")->text(), S("2026-12-31"));
            EXPECT_TRUE(control<QLabel>(w, "Label18")->text().isEmpty());
            if (fromToday) {
                control<QRadioButton>(w, "RadioButton2")->click();
                EXPECT_TRUE(control<QLabel>(w, "Label17")->text().isEmpty());
                EXPECT_EQ(control<QLabel>(w, "Label18")->text(), S("2027-01-20"));
            }
            control<QPushButton>(w, save ? "BitBtn1" : "BitBtn2")->click();
        });
    };
    answer(false, false);
    f->BitBtn1->click();
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(journalRows(), 0);  // cancelled: nothing written, the list stays as it was
    EXPECT_TRUE(korvtDMForm->ADODS_hyxx->isOpen());
    EXPECT_EQ(member("0009").str(S("到期日期")), S("2026-12-01 00:00:00"));

    // The window is not prepared again: after a cancelled prompt it must still hold what it needs
    // for a second try.
    answer(true, true);
    f->BitBtn1->click();
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(member("0009").str(S("到期日期")), S("2027-01-20 00:00:00"));
    EXPECT_EQ(f->ExpiryDate, S("2027-01-20"));
    EXPECT_EQ(journalRows(), 1);
}

TEST_F(PaymentWindow, CountAndMoneyFieldsRefuseBadInput) {
    openFromList("0008");
    ThyjfForm *f = hyjfForm;
    f->PageControl1->setCurrentWidget(f->CustomRenewalPage);
    QLineEdit *days = f->Edit4;
    days->clear();
    EXPECT_EQ(days->text(), S("0"));  // an emptied count is 0
    // Selecting first makes the typed digits replace the 0. The letter and the minus sign are
    // dropped, so 12 days remain and 2026-12-31 moves to 2027-01-12.
    days->selectAll();
    QTest::keyClicks(days, S("1a-2"));
    EXPECT_EQ(days->text(), S("12"));
    EXPECT_EQ(f->Label36->text(), S("2027-01-12"));
    f->CurrencyEdit4->clear();
    QTest::keyClicks(f->CurrencyEdit4, S("8x8.5y"));
    EXPECT_EQ(f->CurrencyEdit4->text(), S("88.5"));

    test::MessageBoxes boxes;
    // Too large for a 32-bit integer, so the range check on the number itself refuses it.
    days->setText(S("99999999999"));
    f->BitBtn1->click();
    EXPECT_EQ(boxes.last(), S("可用天数必须是0到2147483647之间的整数！"));
    // This number passes the integer check, but counted from 2026-12-31 it would end after the
    // year 10000, and the save is refused with another message.
    days->setText(S("3000000"));
    f->BitBtn1->click();
    EXPECT_EQ(boxes.last(), S("输入的数值太大！"));
    f->CurrencyEdit4->setText(S("-"));
    // The days are made valid again so that the lone minus sign in the amount is what stops the
    // save.
    days->setText(S("5"));
    f->BitBtn1->click();
    EXPECT_EQ(boxes.last(), S("交费金额必须是有效的金额！"));
    EXPECT_EQ(journalRows(), 0);

    f->CurrencyEdit4->setText(S("88.5"));
    f->Edit5->setText(QString());
    f->BitBtn1->click();
    // Still three messages, so this save went through. An emptied visit count adds nothing to the
    // 3, while 5 days turn 30 into 35 and move the expiry to 2027-01-05.
    EXPECT_EQ(boxes.texts.size(), 3);
    const Row m = member("0008");
    EXPECT_EQ(m.integer(S("有效天数")), 35);
    EXPECT_EQ(m.integer(S("有效次数")), 3);
    EXPECT_EQ(m.str(S("到期日期")), S("2027-01-05 00:00:00"));
}

TEST_F(PaymentWindow, FromThePaymentStatisticsTheMemberIsPicked) {
    hyjfForm->prepareFromPaymentStatistics();
    ThyjfForm *f = hyjfForm;
    EXPECT_EQ(f->CallerMode, kCallerPaymentStatistics);
    EXPECT_TRUE(f->SpeedButton2->isVisibleTo(f));
    // No member is known yet, so no type is chosen and the date labels show a count of days after
    // opening in place of a date.
    EXPECT_EQ(f->ComboBox1->currentIndex(), -1);
    EXPECT_EQ(f->Label22->text(), S("开卡0天后"));
    EXPECT_EQ(f->Label36->text(), S("开卡0天后"));
    EXPECT_EQ(f->Label23->text(), S("0"));

    test::MessageBoxes boxes;
    f->BitBtn1->click();
    EXPECT_EQ(boxes.last(), S("请选择会员！"));

    EXPECT_FALSE(f->fillFromPicker(S("none")));
    ASSERT_TRUE(f->fillFromPicker(S("0008")));
    EXPECT_EQ(f->Label17->text(), S("张三"));
    EXPECT_EQ(f->CurrencyEdit1->text(), S("300.50"));  // the picker presets the exact price
    // Clears the type that the picker has just preset, to reach the check for a missing type.
    f->ComboBox1->setCurrentIndex(-1);
    f->BitBtn1->click();
    EXPECT_EQ(boxes.last(), S("请选择会员类型！"));

    int queried = 0;
    f->PaymentStatisticsQuery = [&] { ++queried; };
    // The type is still unset, yet the top-up saves without a new message. The balance grows by
    // the 300 credited and not by the 250 paid: 12.5 + 300 = 312.5.
    f->PageControl1->setCurrentWidget(f->StoredValueTopUpPage);
    f->CurrencyEdit2->setText(S("300"));
    f->CurrencyEdit3->setText(S("250"));
    f->BitBtn1->click();
    EXPECT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(queried, 1);
    EXPECT_DOUBLE_EQ(member("0008").real(S("卡内余额")), 312.5);
    // The callback refers to a local variable, and the global form outlives this test body, so it
    // is removed here.
    f->PaymentStatisticsQuery = nullptr;
}

TEST_F(PaymentWindow, TopUpSmsNeedsTheGatewayLoginBeforeAnythingIsWritten) {
    // An expired card is used because its renewal would normally bring up the prompt; the login
    // check has to stop the save before that.
    openFromList("0009");
    ThyjfForm *f = hyjfForm;
    smsSession().SmsOnTopUp = true;
    test::MessageBoxes boxes;
    for (QWidget *page : {f->RenewByCardTypePage, f->CustomRenewalPage, f->StoredValueTopUpPage}) {
        f->PageControl1->setCurrentWidget(page);
        f->BitBtn1->click();
        EXPECT_EQ(boxes.last(), S("请先登录再发短信！"));
    }
    EXPECT_EQ(boxes.texts.size(), 3);  // and no renewal prompt
    EXPECT_EQ(journalRows(), 0);

    // Logged in: the message tells the amount credited; a failed send keeps the save.
    for (bool gatewayFails : {false, true}) {
        test::FakeGateway gateway;
        // The reply body reports success in both rounds, so the status 500 alone makes the second
        // send fail.
        gateway.answer.status = gatewayFails ? 500 : 200;
        gateway.answer.body = test::FakeGateway::reply(S("操作成功"));
        smsSession().SmsLoginState = S("已登录");
        smsSession().SmsUrl = gateway.url();
        smsSession().SmsRemaining = S("10");
        openFromList("0008");
        f->PageControl1->setCurrentWidget(f->StoredValueTopUpPage);
        f->CurrencyEdit2->setText(S("300"));
        f->CurrencyEdit3->setText(S("250"));
        f->BitBtn1->click();
        ASSERT_EQ(gateway.requests.size(), 1);
        // The message carries 300, the credited amount, not the 250 paid.
        EXPECT_EQ(gateway.body(0), SmsSendRequest(QString(), QString(), S("13800000000"),
                                                  AutoSmsText(SmsKind::Payment, S("张三"), S("0008"), 300))
                                           .toLatin1() +
                                       "\r\n");
        EXPECT_EQ(boxes.last().startsWith(S("短信发送失败！")), gatewayFails) << boxes.last().toStdString();
        EXPECT_EQ(f->result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(journalRows(), 2);
    // Both rounds were booked, including the one whose message failed: 12.5 + 300 + 300.
    EXPECT_DOUBLE_EQ(member("0008").real(S("卡内余额")), 612.5);
}

TEST_F(PaymentWindow, TheLevelChangeExplanationShowsAndHides) {
    openFromList("0008");
    ThyjfForm *f = hyjfForm;
    // Needed because isVisible is false for a child of a hidden window, whatever its own state.
    f->show();
    EXPECT_FALSE(f->Panel1->isVisible());
    f->SpeedButton1->click();
    EXPECT_TRUE(f->Panel1->isVisible());
    // Clicks a label inside the panel, not the panel itself, so the text lines must close it too.
    // value(2) gives null when there are fewer than three.
    QLabel *line = f->Panel1->findChildren<QLabel *>().value(2);
    ASSERT_TRUE(line);
    QTest::mouseClick(line, Qt::LeftButton);
    EXPECT_FALSE(f->Panel1->isVisible());
    f->SpeedButton1->click();
    f->SpeedButton1->click();
    EXPECT_FALSE(f->Panel1->isVisible());
    f->hide();
}

TEST_F(PaymentWindow, TheReceiptIsModalSoNothingIsBookedTwice) {
    openFromList("0008");
    ThyjfForm *f = hyjfForm;
    f->PageControl1->setCurrentWidget(f->StoredValueTopUpPage);
    f->CurrencyEdit2->setText(S("300"));
    f->CurrencyEdit3->setText(S("250"));
    f->show();
    // The native window has to exist and be exposed before a mouse click can be sent to it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    bool tried = false;
    onReceipt = [&](TPaskPreview *p) {
        tried = true;
        EXPECT_EQ(QApplication::activeModalWidget(), p);
        // a click on 保存 of the payment window while the receipt is up
        const QPoint at = f->BitBtn1->mapTo(f, f->BitBtn1->rect().center());
        // Sent to the window handle and not to the button, so that it takes Qt's normal input
        // path, where modality blocks it. A click delivered straight to the widget would get past
        // that.
        QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, at);
    };
    f->BitBtn1->click();
    EXPECT_TRUE(tried);
    EXPECT_EQ(journalRows(), 1);
    EXPECT_EQ(receipts.size(), 1);
    // The discount line is the credited amount less the amount paid, 300 - 250.
    EXPECT_EQ(receipts[0].mid(3, 5), (QStringList{S("会员类型：月卡"), S("充值金额：300"), S("优惠金额：50"),
                                                   S("卡内余额：312.5"), S("充值时间：26-12-21 10:30")}));
    EXPECT_FALSE(f->isVisible());
}

// Fills the report directly, without a payment, and checks the prepared page and the PDF written
// from it.
TEST_F(PaymentWindow, TheReceiptRendersOnItsRoll) {
    ReceiptInput in;
    in.clubName = S("Velmora瑜伽会所");
    in.card = S("0008");
    in.name = S("张三");
    in.type = S("月卡");
    in.amount = 300;
    in.now = QDateTime(QDate(2026, 12, 21), QTime(10, 30));
    hyczdjreportForm->fill(receiptLabels(in));
    const printing::Document doc = hyczdjreportForm->QuickRep1->prepare();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pageSize(), QSizeF(58, 80));
    const QStringList texts = doc.pages[0].texts();
    EXPECT_EQ(texts.size(), 11);
    EXPECT_EQ(texts.value(0), S("Velmora瑜伽会所"));
    EXPECT_EQ(texts.value(4), S("交费金额：300"));
    const QString path = folder->file(S("receipt.pdf"));
    EXPECT_EQ(printing::writePdf(doc, path), QString());
    EXPECT_TRUE(QFile::exists(path));
}



TEST_F(PaymentWindow, TheFrontDeskOpensItAndGetsTheNewValuesBack) {
    test::MessageBoxes boxes;
    ASSERT_TRUE(deskPanel->BitBtn7->isEnabled());
    deskPanel->BitBtn7->click();
    EXPECT_EQ(boxes.last(), S("请首先选择会员！"));

    // The new operator is given a name and a password but no rights, so the desk must refuse
    // before the payment window opens.
    test::insertRow(db(), S("操作人员"), {{S("操作人员"), S("李四")}, {S("操作密码"), S("1")}});
    setOperatorName(S("李四"));
    deskPanel->LoadMemberPanel(S("0009"));
    deskPanel->BitBtn7->click();
    EXPECT_EQ(boxes.last(), S("对不起，您无权进行增加交费操作！"));
    EXPECT_EQ(boxes.texts.size(), 2);
    setOperatorName(S("超级用户"));

    // 0009 expired on 2026-12-01; renewed with 次卡 (no day limit) from the front desk
    bool shown = false;
    test::whenShown(S("hyjfForm"), [&](QWidget *) {
        shown = true;
        ThyjfForm *f = hyjfForm;
        EXPECT_EQ(f->CallerMode, kCallerMainWindow);
        EXPECT_EQ(f->Label19->text(), S("12.50元"));
        EXPECT_EQ(f->Label20->text(), S("3次"));
        EXPECT_EQ(f->Label21->text(), S("2026-12-01"));
        EXPECT_EQ(f->CardPrice, 300);  // the type's price to whole yuan
        EXPECT_EQ(f->MobilePhone, S("13800000000"));
        f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(S("次卡")));
        EXPECT_EQ(f->Label22->text(), S("不限天数"));
        // The type's own 20 visits, not 23: the member's remaining 3 are not added.
        EXPECT_EQ(f->Label23->text(), S("20次"));
        f->BitBtn1->click();  // no prompt: a card without a day limit has no expiry
    });
    deskPanel->BitBtn7->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(boxes.texts.size(), 2);
    EXPECT_TRUE(deskPanel->Label34->text().isEmpty());
    EXPECT_EQ(deskPanel->Label27->text(), S("次卡"));
    EXPECT_EQ(deskPanel->Label32->text(), S("20次"));
    EXPECT_TRUE(member("0009").isNull(S("到期日期")));
    ASSERT_EQ(deskPanel->DBGrid3->dataset()->rowCount(), 1);
    EXPECT_EQ(deskPanel->DBGrid3->cellText(0, S("充值说明")), S("交费等级：次卡"));
    EXPECT_EQ(deskPanel->DBGrid3->columnWidth(5), 262);

    // a top-up from the front desk shows the new balance
    test::whenShown(S("hyjfForm"), [&](QWidget *) {
        ThyjfForm *f = hyjfForm;
        f->PageControl1->setCurrentWidget(f->StoredValueTopUpPage);
        f->CurrencyEdit2->setText(S("100"));
        f->CurrencyEdit3->setText(S("100"));
        f->BitBtn1->click();
    });
    deskPanel->BitBtn7->click();
    EXPECT_EQ(deskPanel->Label30->text(), S("112.50元"));
    EXPECT_EQ(deskPanel->DBGrid3->dataset()->rowCount(), 2);
    EXPECT_EQ(receipts.size(), 2);
}

TEST_F(PaymentWindow, SpeedButton2PicksTheMember) {
    hyjfForm->prepareFromPaymentStatistics();
    test::whenShown(S("xzjsrForm"), [](QWidget *w) {
        auto *picker = qobject_cast<TxzjsrForm *>(w);
        picker->Edit1->setText(S("0009"));
        // The card number is entered first, as record 0 is then expected to be 0009.
        picker->DBGrid1->selectRecord(0);
        picker->BitBtn1->click();
    });
    hyjfForm->SpeedButton2->click();
    EXPECT_EQ(hyjfForm->Edit1->text(), S("0009"));
    EXPECT_EQ(hyjfForm->Label21->text(), S("2026-12-01"));
    EXPECT_EQ(hyjfForm->ExpiryDate, S("2026-12-01"));
    EXPECT_EQ(hyjfForm->Label22->text(), S("2026-12-31"));
}
