// A front-desk day on a fresh database, through the windows only: log in,
// set up a card type, add a member, look him up, check him in, renew, top up.
#include "access/login.h"
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "frontdesk/hydj.h"
#include "members/hyczdjreport.h"
#include "members/hyjf.h"
#include "members/hyxxlr.h"
#include "printing/paskpreview.h"
#include "settings/hydjsz.h"
#include "settings/klxsz.h"
#include "support/windows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

using namespace yoga;

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }

// A click into a field, as a person gives it the focus, then typing: at the
// right end of the field or, for a right-aligned amount, at its left.
void clickAndType(QLineEdit *e, const QString &text, bool atLeft = false) {
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(atLeft ? 3 : e->width() - 3, e->height() / 2));
    QCoreApplication::processEvents();
    QTest::keyClicks(e, text);
}

// Closes the next receipt preview; keeps its amount lines (QRLabel5 to QRLabel7).
void closeNextReceipt(QList<QStringList> &receipts) {
    test::whenShown(S("PaskPreview"), [&receipts](QWidget *w) {
        const ThyczdjreportForm *r = hyczdjreportForm;
        receipts << QStringList{r->QRLabel5->text, r->QRLabel6->text, r->QRLabel7->text};
        static_cast<TPaskPreview *>(w)->BitBtn1->click();
    });
}
}  // namespace

class FrontDeskDay : public test::WindowTest {
protected:
    Rows payments() {
        return db().query(S("select * from [会员充值] where [会员卡号]='0001' order by rowid"));
    }
    QString label(int n) { return mainForm->findChild<QLabel *>(QStringLiteral("Label%1").arg(n))->text(); }
};

TEST_F(FrontDeskDay, FromLoginToTopUpThroughTheWindows) {
    test::MessageBoxes boxes;

    // Log in as the super user with the initial password.
    LoginForm->show();
    ASSERT_EQ(LoginForm->ComboBox1->currentText(), S("超级用户"));
    QTest::keyClicks(LoginForm->Edit1, test::kInitialPassword);
    QTest::keyClick(LoginForm->Edit1, Qt::Key_Return);
    ASSERT_TRUE(mainForm->isVisible());
    EXPECT_EQ(OperatorName(), S("超级用户"));

    // 会员类型设置: a type of 30 days and 20 visits at 600.
    bool typeEditorShown = false;
    test::whenShown(S("hydjszForm"), [&](QWidget *) {
        test::whenShown(S("klxszForm"), [&](QWidget *) {
            typeEditorShown = true;
            TklxszForm *f = klxszForm;
            QTest::keyClicks(f->Edit1, S("Y30"));
            f->Edit2->insert(S("月次卡"));  // keyClicks types ASCII only
            QTest::keyClicks(f->Edit3, S("20"));
            QTest::keyClicks(f->Edit4, S("30"));
            EXPECT_EQ(f->CurrencyEdit1->text(), S("0.00"));
            clickAndType(f->CurrencyEdit1, S("600"));
            EXPECT_EQ(f->CurrencyEdit1->text(), S("600"));
            f->BitBtn1->click();
        });
        hydjszForm->SpeedButton1->click();
        EXPECT_EQ(hydjszForm->DBGrid1->dataset()->rowCount(), 1);
        EXPECT_EQ(hydjszForm->DBGrid1->cellText(0, S("类型名称")), S("月次卡"));
        hydjszForm->SpeedButton4->click();
    });
    mainForm->N10->trigger();
    ASSERT_TRUE(typeEditorShown);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.last().toStdString();

    // 添加会员 with that type and its price as the first payment.
    bool entryShown = false;
    test::whenShown(S("hyxxlrForm"), [&](QWidget *) {
        entryShown = true;
        ThyxxlrForm *f = hyxxlrForm;
        EXPECT_EQ(f->ComboBox1->currentText(), S("月次卡"));
        EXPECT_EQ(f->Edit5->text(), S("20"));
        EXPECT_EQ(f->Edit6->text(), S("30"));
        EXPECT_EQ(f->CurrencyEdit1->text(), S("600.00"));
        QTest::keyClicks(f->Edit1, S("0001"));
        f->Edit2->insert(S("李华"));
        QTest::keyClicks(f->Edit3, S("13900000001"));
        f->BitBtn1->click();
    });
    deskPanel->BitBtn2->click();
    ASSERT_TRUE(entryShown);
    EXPECT_FALSE(hyxxlrForm->isVisible());
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.last().toStdString();

    // The card typed with spaces around it and Enter: the panel shows him.
    deskPanel->Edit1->setFocus();
    QTest::keyClicks(deskPanel->Edit1, S("  0001  "));
    QTest::keyClick(deskPanel->Edit1, Qt::Key_Return);
    EXPECT_TRUE(deskPanel->Edit1->text().isEmpty());
    EXPECT_EQ(label(25), S("0001"));
    EXPECT_EQ(label(26), S("李华"));
    EXPECT_EQ(label(27), S("月次卡"));
    EXPECT_EQ(label(28), S("可用"));
    EXPECT_EQ(label(29), S("0次"));
    EXPECT_EQ(label(30), S("0.00元"));
    EXPECT_EQ(label(32), S("20次"));
    EXPECT_TRUE(label(33).isEmpty());
    EXPECT_TRUE(label(34).isEmpty());
    EXPECT_EQ(label(41), S("13900000001"));
    EXPECT_EQ(label(43), S("该会员还未开卡，首次登记时间为开卡时间。"));
    ASSERT_EQ(deskPanel->DBGrid3->dataset()->rowCount(), 1);
    EXPECT_EQ(deskPanel->DBGrid3->cellText(0, S("充值说明")), S("续费等级：月次卡"));

    // 健身登记, confirmed: the first visit opens the card today.
    QString memo;
    test::whenShown(S("hydjForm"), [&](QWidget *) {
        memo = hydjForm->Memo1->toPlainText();
        hydjForm->BitBtn1->click();
    });
    deskPanel->PageControl1->setCurrentIndex(0);
    deskPanel->BitBtn5->click();
    EXPECT_EQ(memo, S("\n\n该会员还未开卡，首次登记时间为开卡时间。"));
    EXPECT_EQ(boxes.texts, QStringList{S("登记成功，欢迎光临！")});
    EXPECT_EQ(label(29), S("1次"));
    EXPECT_EQ(label(32), S("19次"));
    EXPECT_EQ(label(33), S("2026-12-21"));
    EXPECT_EQ(label(34), S("2027-01-20"));
    EXPECT_TRUE(label(36).isEmpty());  // "上次来访" keeps the visit before this one: none
    ASSERT_EQ(deskPanel->DBGrid1->dataset()->rowCount(), 1);
    EXPECT_EQ(deskPanel->DBGrid1->cellText(0, S("序号")), S("1"));
    EXPECT_EQ(deskPanel->DBGrid1->cellText(0, S("操作员")), S("超级用户"));

    // 增加交费, 会籍续费 with the same type: thirty days more, the visits reset to 20.
    QList<QStringList> receipts;
    deskPanel->PageControl1->setCurrentIndex(1);
    bool renewalShown = false;
    test::whenShown(S("hyjfForm"), [&](QWidget *) {
        renewalShown = true;
        ThyjfForm *f = hyjfForm;
        EXPECT_EQ(f->PageControl1->currentWidget(), f->RenewByCardTypePage);
        EXPECT_EQ(f->PageControl1->tabText(0), S("会籍续费"));
        EXPECT_EQ(f->Edit1->text(), S("0001"));
        EXPECT_EQ(f->Label17->text(), S("李华"));
        EXPECT_EQ(f->Label19->text(), S("0.00元"));
        EXPECT_EQ(f->Label20->text(), S("19次"));
        EXPECT_EQ(f->Label21->text(), S("2027-01-20"));
        EXPECT_EQ(f->ComboBox1->currentText(), S("月次卡"));
        EXPECT_EQ(f->Label22->text(), S("2027-02-19"));
        EXPECT_EQ(f->Label23->text(), S("20次"));
        EXPECT_EQ(f->CurrencyEdit1->text(), S("600.00"));
        closeNextReceipt(receipts);
        f->BitBtn1->click();
    });
    deskPanel->BitBtn7->click();
    ASSERT_TRUE(renewalShown);
    ASSERT_EQ(receipts.size(), 1);
    EXPECT_EQ(receipts[0], (QStringList{S("交费金额：600"), S("到期日期：2027-02-19"), S("累计次数：20次")}));
    EXPECT_FALSE(hyjfForm->isVisible());
    EXPECT_EQ(boxes.texts.size(), 1) << boxes.last().toStdString();
    EXPECT_EQ(label(27), S("月次卡"));
    EXPECT_EQ(label(32), S("20次"));
    EXPECT_EQ(label(33), S("2026-12-21"));
    EXPECT_EQ(label(34), S("2027-02-19"));

    // 储值卡充值: 300 on the card for 250 paid.
    bool topUpShown = false;
    test::whenShown(S("hyjfForm"), [&](QWidget *) {
        topUpShown = true;
        ThyjfForm *f = hyjfForm;
        EXPECT_EQ(f->Label20->text(), S("20次"));
        EXPECT_EQ(f->Label21->text(), S("2027-02-19"));
        f->PageControl1->setCurrentWidget(f->StoredValueTopUpPage);
        EXPECT_EQ(f->PageControl1->tabText(f->PageControl1->currentIndex()), S("储值卡充值"));
        clickAndType(f->CurrencyEdit2, S("300"), true);
        clickAndType(f->CurrencyEdit3, S("250"), true);
        EXPECT_EQ(f->CurrencyEdit2->text(), S("300"));
        EXPECT_EQ(f->CurrencyEdit3->text(), S("250"));
        closeNextReceipt(receipts);
        f->BitBtn1->click();
    });
    deskPanel->BitBtn7->click();
    ASSERT_TRUE(topUpShown);
    ASSERT_EQ(receipts.size(), 2);
    EXPECT_EQ(receipts[1], (QStringList{S("充值金额：300"), S("优惠金额：50"), S("卡内余额：300")}));
    EXPECT_EQ(boxes.texts.size(), 1) << boxes.last().toStdString();
    EXPECT_EQ(label(30), S("300.00元"));
    EXPECT_EQ(label(32), S("20次"));
    EXPECT_EQ(label(34), S("2027-02-19"));

    // The journal, in the order booked, and the panel's payment grid.
    const Rows p = payments();
    ASSERT_EQ(p.size(), 3);
    struct Expected {
        const char *note;
        double amount, discount, paid;
    };
    const Expected rows[] = {{"续费等级：月次卡", 600, 0, 600}, {"交费等级：月次卡", 600, 0, 600}, {"会员交费", 300, 50, 250}};
    for (int i = 0; i < 3; ++i) {
        const Row &r = p.rows[i];
        EXPECT_EQ(r.str(S("充值说明")), S(rows[i].note)) << i;
        EXPECT_DOUBLE_EQ(r.real(S("充值金额")), rows[i].amount) << i;
        EXPECT_DOUBLE_EQ(r.real(S("优惠金额")), rows[i].discount) << i;
        EXPECT_DOUBLE_EQ(r.real(S("实际存入金额")), rows[i].paid) << i;
        EXPECT_EQ(r.str(S("会员姓名")), S("李华")) << i;
        EXPECT_EQ(r.str(S("操作员")), S("超级用户")) << i;
    }
    // All three booked at the same second: the grid's order among them is open.
    ui::DBGrid *grid = deskPanel->DBGrid3;
    ASSERT_EQ(grid->dataset()->rowCount(), 3);
    QStringList shown;
    for (int i = 0; i < 3; ++i)
        shown << QStringList{grid->cellText(i, S("充值说明")), grid->cellText(i, S("充值金额")),
                             grid->cellText(i, S("优惠金额")), grid->cellText(i, S("备注"))}
                     .join('|');
    shown.sort();
    EXPECT_EQ(shown, (QStringList{S("交费等级：月次卡|600.00|0.00|"), S("会员交费|300.00|50.00|"),
                                  S("续费等级：月次卡|600.00|0.00|添加会员时续费")}));
    EXPECT_EQ(grid->columnWidth(5), 262);

    const Row m = db().query(S("select * from [会员信息] where [会员卡号]='0001'")).first();
    EXPECT_DOUBLE_EQ(m.real(S("卡内余额")), 300);
    EXPECT_EQ(m.integer(S("有效次数")), 20);
    EXPECT_EQ(m.integer(S("刷卡次数")), 1);
    EXPECT_EQ(m.str(S("开卡日期")), S("2026-12-21 00:00:00"));
    EXPECT_EQ(m.str(S("到期日期")), S("2027-02-19 00:00:00"));
    mainForm->hide();
}
