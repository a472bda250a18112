/*
 * Records members' visits, with or without a dialog, and deletes them. ConfirmedCheckIn shows
 * hydjForm with the reminders and any refusal and writes only after 确定; UnattendedCheckIn goes
 * straight from validation to writing. Both read and validate in one transaction, then pass
 * through RecordAndShowCheckIn, which stores the visit and reloads the panel, and finish with the
 * SMS. The dialog stores nothing itself: it only leaves the answer in Confirmed. The panel is
 * reached through frontDesk() and the database through korvtDMForm.
 */
#include "frontdesk/hydj.h"

#include "access/login.h"
#include "access/guard.h"
#include "access/permissions.h"
#include "data/clock.h"
#include "frontdesk/frontdesk.h"
#include "data/korvtdm.h"
#include "frontdesk/checkin.h"
#include "frontdesk/memberpanel.h"
#include "sms/autosms.h"
#include "ui/messages.h"
#include "ui/style.h"
#include "ui/widgets.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace yoga {

// One dialog serves every check-in, so prepare() has to run before each exec() to replace the
// previous member's photo, memo and answer.
ThydjForm *hydjForm = nullptr;

namespace {
// The permission asked for by both the button and the unattended path.
const QString kCheckIn = QStringLiteral("学员登记");
const QSize kPhotoSize(150, 180);

Db &database() { return korvtDMForm->mainADOC; }

// Runs after the visit is stored, so nothing that happens here takes the visit back. The member is
// read again for the name and mobile number, and a row that is gone ends it silently. The button
// passes quiet as false, the unattended path as true.
void sendCheckInSms(const QString &card, bool quiet) {
    const bool on = smsSession().SmsOnCheckIn;
    if (SmsLoginMissing(on, frontDesk().window())) return;
    const std::optional<Row> m = memberRow(database(), card);
    if (!m) return;
    SendAutoSms(SmsKind::CheckIn, on, m->str(QStringLiteral("会员姓名")), m->str(QStringLiteral("会员卡号")),
                m->str(QStringLiteral("移动电话")), 0, quiet, frontDesk().window());
}

QString shownCard() { return frontDesk().shownCard(); }

}  // namespace

ThydjForm::ThydjForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hydjForm"));
    setWindowTitle(QStringLiteral("会员登记"));
    setModal(true);

    GroupBox1 = new QGroupBox(QStringLiteral("会员照片"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Image1 = ui::label(GroupBox1, QStringLiteral("Image1"), QString());
    // Image1 gets the default picture once, here; Image2 is for the member's own photo and has
    // none until prepare() runs. Scaled contents stretch that photo to 150 by 180 whatever its
    // proportions.
    Image1->setPixmap(ui::defaultMemberPicture(kPhotoSize));
    Image1->setFixedSize(kPhotoSize);
    Image2 = ui::label(GroupBox1, QStringLiteral("Image2"), QString());
    Image2->setFixedSize(kPhotoSize);
    Image2->setScaledContents(true);
    auto *photo = new QVBoxLayout(GroupBox1);
    photo->addWidget(Image1);
    photo->addWidget(Image2);

    GroupBox2 = new QGroupBox(QStringLiteral("会员提醒内容"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    // A rich text control, although it is filled with plain text, because prepare() centres the
    // lines and colours one of them.
    Memo1 = new QTextEdit(GroupBox2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setProperty("plain", true);  // no border, window-coloured, also under the style sheet
    QPalette pal = Memo1->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    Memo1->setPalette(pal);
    Label1 = ui::label(GroupBox2, QStringLiteral("Label1"),
                       QStringLiteral("您确定是否要进行会员登记，点击“确定”按钮"));
    Label2 = ui::label(GroupBox2, QStringLiteral("Label2"), QStringLiteral("进行登记，否则点“取消”按钮。"));
    auto *notes = new QVBoxLayout(GroupBox2);
    notes->addWidget(Memo1, 1);
    notes->addWidget(Label1);
    notes->addWidget(Label2);

    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *top = new QHBoxLayout;
    top->addWidget(GroupBox1);
    top->addWidget(GroupBox2, 1);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    setFixedSize(560, 290);

    ui::setOpeningFocus(this, BitBtn1);  // Enter confirms, each time it opens
    connect(BitBtn1, &QPushButton::clicked, this, &ThydjForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ThydjForm::BitBtn2Click);
}

// The text is set before any formatting, since setPlainText replaces the whole document and would
// discard it.
void ThydjForm::prepare(const QString &photoPath, const QString &memoText, const QString &refusal) {
    ui::showMemberPhoto(Image1, Image2, photoPath);  // an unreadable picture keeps the default one
    Memo1->setPlainText(QString(memoText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QTextCursor all(Memo1->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    // Merging changes the alignment alone and leaves the other block properties as they are.
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    // The refusal, the memo's last line, stands out from the reminders.
    const QTextBlock last = Memo1->document()->lastBlock();
    // The empty test matters because a blank last line would otherwise equal an empty refusal. The
    // comparison is with one line, so a refusal containing a line break would stay uncoloured.
    if (!refusal.isEmpty() && last.text() == refusal) {
        QTextCursor line(last);
        line.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat red;
        red.setForeground(QColor(220, 0, 0));
        red.setFontWeight(QFont::Bold);
        line.mergeCharFormat(red);
    }
    // Esc and the window's close button run neither button slot, so the answer has to start as
    // "not confirmed".
    Confirmed = 0;
}

// ConfirmedCheckIn reads Confirmed and ignores the result of exec(), so the flag has to be set as
// well as the dialog accepted.
void ThydjForm::BitBtn1Click() {
    Confirmed = 1;
    accept();
}

void ThydjForm::BitBtn2Click() {
    Confirmed = 0;
    reject();
}

// Permission is tested before the member, so an operator without it is refused whatever the panel
// shows.
void CheckInButton() {
    if (!CheckPermission(kCheckIn, frontDesk().window())) return;
    if (!frontDesk().requireMember()) return;
    ConfirmedCheckIn(shownCard());
}

// Everything the dialog needs is gathered first, and the transaction is committed before exec(),
// so none stays open while the operator decides.
void ConfirmedCheckIn(const QString &cardNumber) {
    Db &db = database();
    std::optional<Row> m;
    QString lines, refusal, previous;
    {
        Transaction read(db);  // the member read once for the dialog
        m = memberRow(db, cardNumber);
        if (m) {
            lines = CheckInReminderLines(db, *m, readReminderDays(db), Clock::today());
            refusal = ValidateCheckIn(db, *m, Clock::now());
            // Has to be read before the visit is stored; afterwards the latest visit would be the
            // new one.
            previous = lastVisitOf(db, cardNumber);
        } else {
            // An unknown card still opens the dialog, with this refusal as its memo text and the
            // default picture.
            refusal = QStringLiteral("会员卡号不存在！");
        }
        read.commit();
    }
    // False only for an existing member whose 开卡日期 is blank. An unknown card counts as opened, so
    // the refusal is all that is reported about it.
    const bool opened = !m || !m->str(QStringLiteral("开卡日期")).trimmed().isEmpty();
    hydjForm->prepare(m ? m->str(QStringLiteral("会员照片")) : QString(), CheckInMemoText(lines, refusal, opened),
                      refusal);
    hydjForm->exec();
    // Cancelling ends without a message, even when there was a refusal. After 确定 a refusal is
    // repeated as a warning and nothing is written.
    if (hydjForm->Confirmed == 0) return;
    if (!refusal.isEmpty()) {
        ui::warning(refusal, frontDesk().window());
        return;
    }
    // The visit gets the time of confirming, not of opening: a dialog opened at 11:58 and
    // confirmed at 12:03 passes 12:03 to RecordCheckIn. That call can refuse too, hence the second
    // test.
    if (const QString refused = RecordAndShowCheckIn(cardNumber, previous); !refused.isEmpty()) {
        ui::warning(refused, frontDesk().window());
        return;
    }
    ui::warning(QStringLiteral("登记成功，欢迎光临！"), frontDesk().window());
    sendCheckInSms(cardNumber, false);
}

// A refusal returns before the panel is touched. Otherwise showMember has to come before
// writeBack, because the reload fills in the visit just stored: with a last visit on 2024-05-01
// and a new one on 2024-05-08 it would show the 8th, and writeBack restores the 1st. A first visit
// writes back an empty text.
QString RecordAndShowCheckIn(const QString &cardNumber, const QString &previousVisit) {
    const CheckInRecord r = RecordCheckIn(database(), cardNumber, Clock::now(), OperatorName());
    if (!r.refusal.isEmpty()) return r.refusal;
    frontDesk().showMember(cardNumber);
    frontDesk().writeBack(PanelField::LastVisit, previousVisit);
    return {};
}

// False also when the panel shows nobody, for instance after a card that does not exist.
bool UnattendedCheckIn() {
    const QString card = shownCard();
    return !card.isEmpty() && UnattendedCheckIn(card);
}

// Refusals from validation and from storing end up in the same variable, so one warning serves
// both and the visit is stored only while it is still empty. Success shows no welcome message,
// unlike the confirmed path.
bool UnattendedCheckIn(const QString &cardNumber) {
    if (!CheckPermission(kCheckIn, frontDesk().window())) return false;
    Db &db = database();
    QString refusal, previous;
    {
        Transaction read(db);
        const std::optional<Row> m = memberRow(db, cardNumber);
        refusal = m ? ValidateCheckIn(db, *m, Clock::now()) : QStringLiteral("会员卡号不存在！");
        if (m) previous = lastVisitOf(db, cardNumber);
        read.commit();
    }
    if (refusal.isEmpty()) refusal = RecordAndShowCheckIn(cardNumber, previous);
    if (!refusal.isEmpty()) {
        ui::warning(refusal, frontDesk().window());
        return false;
    }
    sendCheckInSms(cardNumber, true);
    return true;
}

// The question comes before the look at the list, so with no visit selected a confirmed deletion
// simply ends. The visit's number is read out before the call, because the row belongs to a grid
// that the reload refills.
void DeleteVisit() {
    if (!RequireSuperUser(QStringLiteral("只有超级用户可以进行删除登记操作！"), RefusalIcon::Error, frontDesk().window())) return;
    if (!ui::confirm(QStringLiteral("确定删除本次登记记录吗？"), frontDesk().window())) return;
    Dataset *visits = korvtDMForm->ADODS_tmphydj;
    if (!visits->isOpen() || visits->empty()) return;
    const Row *selected = frontDesk().currentRecord(MemberGrid::Visits);
    if (!selected) return;
    DeleteVisit(shownCard(), selected->integer(QStringLiteral("编号")));
}

// The two results are tested separately: a message does not keep the panel from being reloaded
// when the visit was deleted all the same.
void DeleteVisit(const QString &cardNumber, qint64 visitId) {
    const VisitDeletion d = DeleteVisitRecord(database(), cardNumber, visitId);
    if (!d.refusal.isEmpty()) ui::warning(d.refusal, frontDesk().window());
    if (d.deleted) frontDesk().showMember(cardNumber);
}

}  // namespace yoga
