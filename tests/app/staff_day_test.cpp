// A new club's first day with staff, leave, payment statistics and SMS,
// through the windows only: job titles and two employees, a member entered
// with them, the SMS gateway logged in and check-in SMS on, a leave taken,
// ended early and a future one deleted, the day's payments printed, and a
// text to every member with a mobile.
#include "access/login.h"
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "frontdesk/hydj.h"
#include "members/hycz.h"
#include "members/hyczreport.h"
#include "members/hyqjlr.h"
#include "members/hyxj.h"
#include "members/hyxxlr.h"
#include "sms/fsdx.h"
#include "sms/gateway.h"
#include "sms/session.h"
#include "staff/yglr.h"
#include "staff/yuangsz.h"
#include "staff/zwlr.h"
#include "support/fakegateway.h"
#include "support/windows.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
const QDate kToday = test::kToday;

// One employee through the editor, his title added in the title list first.
void addEmployee(const char *name, const char *title) {
    test::whenShown(q("yglrForm"), [name, title](QWidget *) {
        yglrForm->Edit1->insert(q(name));
        test::whenShown(q("zwlrForm"), [title](QWidget *) {
            test::whenShown(q("zwlrsForm"), [title](QWidget *) {
                zwlrsForm->Edit1->insert(q(title));
                zwlrsForm->BitBtn1->click();
            });
            zwlrForm->SpeedButton1->click();
            zwlrForm->SpeedButton3->click();
        });
        yglrForm->SpeedButton1->click();
        yglrForm->BitBtn1->click();
    });
    yuangszForm->SpeedButton1->click();
}
}  // namespace

class StaffDay : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        SetSmsTimeoutMs(2000);
    }
    void TearDown() override {
        SetSmsTimeoutMs(15000);
        WindowTest::TearDown();
    }
    QString label(int n) { return mainForm->findChild<QLabel *>(QStringLiteral("Label%1").arg(n))->text(); }
};

TEST_F(StaffDay, EmployeesLeaveStatisticsAndSmsThroughTheWindows) {
    test::MessageBoxes boxes;
    LoginForm->show();
    QTest::keyClicks(LoginForm->Edit1, test::kInitialPassword);
    QTest::keyClick(LoginForm->Edit1, Qt::Key_Return);
    ASSERT_TRUE(mainForm->isVisible());

    // 员工设置: a coach and a membership consultant, each with a new title.
    test::whenShown(q("yuangszForm"), [](QWidget *) {
        addEmployee("王教练", "瑜伽教练");
        addEmployee("李顾问", "会籍顾问");
        EXPECT_EQ(yuangszForm->ADODS_ygxx->rowCount(), 2);
        yuangszForm->SpeedButton6->click();
    });
    mainForm->N38->trigger();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.last().toStdString();

    // A member entered with them.
    test::addCardType(db(), q("月卡"), 0, 30, {{q("售价"), 300.0}});
    test::whenShown(q("hyxxlrForm"), [](QWidget *) {
        ThyxxlrForm *f = hyxxlrForm;
        f->ComboBox1->setCurrentText(q("月卡"));
        EXPECT_EQ(f->ComboBox3->findText(q("王教练")), 0);
        EXPECT_EQ(f->ComboBox4->count(), 1);
        f->ComboBox3->setCurrentText(q("王教练"));
        f->ComboBox4->setCurrentText(q("李顾问"));
        QTest::keyClicks(f->Edit1, q("0001"));
        f->Edit2->insert(q("张三"));
        QTest::keyClicks(f->Edit3, q("13900000001"));
        f->BitBtn1->click();
    });
    deskPanel->BitBtn2->click();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.last().toStdString();
    EXPECT_EQ(test::memberValue(db(), q("0001"), q("健身教练")).toString(), q("王教练"));
    EXPECT_EQ(test::memberValue(db(), q("0001"), q("会籍顾问")).toString(), q("李顾问"));

    // 短信群发: log in to the gateway, check-in SMS on; the check-in sends it.
    test::FakeGateway gateway(12, 30000);
    gateway.answer.body = test::FakeGateway::reply(q("操作成功"), q("100"));
    smsSession().SmsUrl = gateway.url();
    test::whenShown(q("fsdxForm"), [](QWidget *) {
        QTest::keyClicks(fsdxForm->Edit1, q("club"));
        QTest::keyClicks(fsdxForm->Edit2, q("secret"));
        fsdxForm->BitBtn19->click();
        EXPECT_EQ(fsdxForm->Label18->text(), q("用户登录成功"));
        fsdxForm->CheckBox3->click();
        fsdxForm->BitBtn1->click();
        fsdxForm->reject();
    });
    mainForm->ToolButton11->trigger();
    deskPanel->LoadMemberPanel(q("0001"));
    test::whenShown(q("hydjForm"), [](QWidget *) { hydjForm->BitBtn1->click(); });
    deskPanel->BitBtn5->click();
    EXPECT_EQ(boxes.texts, (QStringList{q("短信设置保存成功！"), q("登记成功，欢迎光临！"), q("短信发送成功！")}));
    ASSERT_EQ(gateway.requests.size(), 2);
    EXPECT_TRUE(gateway.body(1).startsWith("action=send&"));
    EXPECT_EQ(label(34), q("2027-01-20"));

    // 会员请假 of 30 days, ended after 10, and a future leave deleted.
    test::whenShown(q("hyqjlrForm"), [](QWidget *) { hyqjlrForm->BitBtn1->click(); });
    deskPanel->BitBtn16->click();
    EXPECT_EQ(label(34), q("2027-02-19"));
    test::whenShown(q("hyxjForm"), [](QWidget *) {
        ui::setDate(hyxjForm->DateEdit1, kToday.addDays(10));
        hyxjForm->BitBtn1->click();
    });
    deskPanel->BitBtn18->click();
    EXPECT_EQ(label(34), q("2027-01-30"));
    test::whenShown(q("hyqjlrForm"), [](QWidget *) {
        ui::setDate(hyqjlrForm->DateEdit1, kToday.addDays(20));
        ui::setDate(hyqjlrForm->DateEdit2, kToday.addDays(27));
        hyqjlrForm->BitBtn1->click();
    });
    deskPanel->BitBtn16->click();
    EXPECT_EQ(label(34), q("2027-02-06"));
    ui::DBGrid *leaves = deskPanel->DBGrid8;
    ASSERT_EQ(leaves->dataset()->rowCount(), 2);
    for (int i = 0; i < 2; ++i)
        if (leaves->dataset()->row(i).date(q("开始日期")) == kToday.addDays(20)) leaves->selectRecord(i);
    deskPanel->BitBtn17->click();
    EXPECT_EQ(label(34), q("2027-01-30"));
    EXPECT_EQ(test::memberValue(db(), q("0001"), q("到期日期")).toString(), q("2027-01-30 00:00:00"));
    EXPECT_EQ(leaves->dataset()->rowCount(), 1);

    // 会员交费统计: the day's payment, printed.
    int printedRows = -1;
    test::whenShown(q("hyczForm"), [&](QWidget *) {
        EXPECT_EQ(korvtDMForm->ADOQ_hycz->rowCount(), 1);
        test::whenShown(q("PaskPreview"), [&](QWidget *w) {
            printedRows = hyczreportForm->QuickRep1->prepare().pages[0].rows();
            w->close();
        });
        hyczForm->SpeedButton1->click();
        hyczForm->SpeedButton3->click();
    });
    mainForm->N32->trigger();
    EXPECT_EQ(printedRows, 1);

    // A text to every member with a mobile.
    test::addMember(db(), q("0002"), {{q("移动电话"), QString()}});
    test::whenShown(q("fsdxForm"), [](QWidget *) {
        fsdxForm->PageControl1->setCurrentWidget(fsdxForm->TabSheet1);
        fsdxForm->N1->trigger();
        fsdxForm->BitBtn5->click();
        EXPECT_EQ(fsdxForm->Memo1->toPlainText(), q("13900000001"));
        fsdxForm->Memo2->setPlainText(q("明日停课【Velmora软件】"));
        fsdxForm->BitBtn2->click();
        fsdxForm->reject();
    });
    mainForm->ToolButton11->trigger();
    EXPECT_EQ(boxes.last(), q("短信发送成功！"));
    ASSERT_EQ(gateway.requests.size(), 4);  // the send and the balance after it
    EXPECT_TRUE(gateway.body(2).contains("&mobile=13900000001&"));
    EXPECT_EQ(boxes.texts.size(), 5) << boxes.texts.join(q(" / ")).toStdString();
    mainForm->hide();
}
