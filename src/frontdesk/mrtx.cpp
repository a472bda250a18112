/*
 * Shows the day's reminders in a modal window whose four tabs are filtered views of one table. The
 * two entry functions refill that table first and then call showList, which prepares the pages and
 * runs the dialog until it is closed. Closing stops the blinking picture and lets go of the rows,
 * so the pages have to be prepared again for the next showing. The global form and the data module
 * must exist before either entry function runs.
 */
#include "frontdesk/mrtx.h"

#include "data/clock.h"
#include "data/korvtdm.h"
#include "frontdesk/reminders.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace yoga {

TmrtxForm *mrtxForm = nullptr;

namespace {
struct Page {
    const char *grid;
    const char *kind;  // the page's caption and the 提醒类型 it lists
};
// The order ties each entry to the list and the tab of the same index. The captions are also
// compared with the stored 提醒类型, so they must stay equal to the texts RebuildDailyReminders
// writes; a caption changed only here would leave its page empty.
const Page kPages[] = {{"DBGrid1", "会员到期提醒"},
                       {"DBGrid2", "衣柜到期提醒"},
                       {"DBGrid3", "会员生日提醒"},
                       {"DBGrid4", "事件提醒"}};

// The blinking picture: a bell on the grey panel.
QPixmap bellPicture() {
    QPixmap pic(96, 96);
    // The transparent ground lets the panel's grey show around the bell.
    pic.fill(Qt::transparent);
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 90, 0), 2));
    p.setBrush(QColor(255, 200, 40));
    QPainterPath bell;
    bell.moveTo(18, 72);
    bell.cubicTo(28, 62, 22, 18, 48, 16);
    bell.cubicTo(74, 18, 68, 62, 78, 72);
    bell.closeSubpath();
    p.drawPath(bell);
    p.drawEllipse(QPoint(48, 78), 7, 7);
    p.drawEllipse(QPoint(48, 12), 4, 4);
    return pic;
}

Db &database() { return korvtDMForm->mainADOC; }

SmsWindowOpener &smsWindowOpener() {
    // A local static is built on first use, so another unit may register its opener even during
    // static initialisation.
    static SmsWindowOpener opener;
    return opener;
}
}  // namespace

void setSmsWindowOpener(SmsWindowOpener opener) { smsWindowOpener() = std::move(opener); }

TmrtxForm::TmrtxForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("mrtxForm"));
    setWindowTitle(QStringLiteral("每日提醒"));
    setModal(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // A plain child widget does not paint its own palette background without this.
    Panel1->setAutoFillBackground(true);
    QPalette grey = Panel1->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    Panel1->setPalette(grey);
    // The fixed width keeps the panel from collapsing, and the tabs from shifting, each time the
    // picture is hidden.
    Panel1->setFixedWidth(120);
    Image1 = ui::label(Panel1, QStringLiteral("Image1"), QString());
    Image1->setPixmap(bellPicture());
    Image1->setFixedSize(96, 96);
    auto *panel = new QVBoxLayout(Panel1);
    panel->addStretch();
    panel->addWidget(Image1, 0, Qt::AlignHCenter);
    panel->addStretch();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Milliseconds for each change, so a full blink takes 1.2 seconds. The timer is started when
    // the window is shown, not here.
    Timer1->setInterval(600);
    connect(Timer1, &QTimer::timeout, this, &TmrtxForm::Timer1Timer);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    const QVector<ui::ColumnLayout> columns{{QStringLiteral("会员卡号"), 70},  {QStringLiteral("会员姓名"), 70},
                                            {QStringLiteral("提醒类型"), 0, true}, {QStringLiteral("提醒时间"), 75},
                                            {QStringLiteral("移动电话"), 78},  {QStringLiteral("提醒内容"), 98}};
    QVector<ui::DBGrid *> grids;
    for (int i = 0; i < 4; ++i) {
        auto *grid = new ui::DBGrid(PageControl1, QString::fromLatin1(kPages[i].grid));
        grid->setColumnLayout(columns);
        // All four datasets carry the same select, which is what lets prepare open the first and
        // hand it on to the others.
        Dataset *list = korvtDMForm->add(QStringLiteral("ADODS_mrtx%1").arg(i + 1), QStringLiteral("select * from [每日提醒]"));
        grid->bind(list);
        lists.append(list);
        grids.append(grid);
        PageControl1->addTab(grid, QString::fromUtf8(kPages[i].kind));
    }
    DBGrid1 = grids[0];
    DBGrid2 = grids[1];
    DBGrid3 = grids[2];
    DBGrid4 = grids[3];

    CheckBox1 = ui::checkBox(this, QStringLiteral("CheckBox1"), QStringLiteral("软件启动显示提醒窗口"));
    BitBtn3 = ui::button(this, QStringLiteral("BitBtn3"), QStringLiteral("短信"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("关闭"));
    QHBoxLayout *bottom = ui::buttonRow({BitBtn3, BitBtn1});
    bottom->insertWidget(0, CheckBox1);
    auto *right = new QVBoxLayout;
    right->addWidget(PageControl1, 1);
    right->addLayout(bottom);
    auto *lay = new QHBoxLayout(this);
    lay->addWidget(Panel1);
    lay->addLayout(right, 1);
    resize(640, 400);

    connect(BitBtn1, &QPushButton::clicked, this, &TmrtxForm::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TmrtxForm::BitBtn3Click);
}

void TmrtxForm::prepare() {
    // The list is read once; each page keeps the rows of its kind.
    for (int i = 0; i < lists.size(); ++i) {
        lists[i]->setFilter(Condition::equals(QStringLiteral("提醒类型"), QString::fromUtf8(kPages[i].kind)));
        // The first list has to be open before the others, because they are opened from it.
        if (i == 0)
            lists[i]->open();
        else
            lists[i]->openWith(*lists[0]);
    }
    // Read again at each showing, so a tick that was changed but not saved last time is dropped.
    CheckBox1->setChecked(readDailyReminderSwitch(database()));
    PageControl1->setCurrentIndex(0);
}

void TmrtxForm::showList() {
    prepare();
    exec();
}

// Nothing removes duplicates: a member with two events on the page has the same number in the
// result twice.
QStringList TmrtxForm::pageMobiles() const {
    // The cast holds because the constructor adds only DBGrid widgets as tabs; a page of another
    // type would break it.
    const auto *grid = static_cast<const ui::DBGrid *>(PageControl1->currentWidget());
    QStringList out;
    if (!grid || !grid->dataset()) return out;
    const Dataset *list = grid->dataset();
    for (int r = 0; r < list->rowCount(); ++r) {
        const QString mobile = list->row(r).str(QStringLiteral("移动电话"));
        if (!mobile.isEmpty()) out << mobile;
    }
    return out;
}

void TmrtxForm::Timer1Timer() { Image1->setVisible(!Image1->isVisible()); }

void TmrtxForm::BitBtn1Click() {
    // Only this button stores the switch. Closing with Escape or the title bar leaves the stored
    // value as it was.
    saveDailyReminderSwitch(database(), CheckBox1->isChecked());
    accept();
}

void TmrtxForm::BitBtn3Click() {
    // Calling an empty std::function throws, so the opener is tested here as well as when the
    // button is enabled. The reminder window stays open meanwhile.
    if (smsWindowOpener()) smsWindowOpener()(pageMobiles());
}

void TmrtxForm::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    BitBtn3->setEnabled(bool(smsWindowOpener()));  // the SMS window registers itself
    // The last tick of an earlier showing may have left the picture hidden.
    Image1->show();
    Timer1->start();
}

void TmrtxForm::done(int result) {
    // The timer and the lists are dealt with before the base call, which hides the dialog and ends
    // the loop in exec.
    Timer1->stop();
    for (Dataset *list : lists) {
        list->clearFilter();
        list->close();
    }
    QDialog::done(result);
}

void showDailyRemindersAfterLogin() {
    Db &db = database();
    // With the switch off the table is not rebuilt either and keeps its earlier rows.
    if (!readDailyReminderSwitch(db)) return;
    RebuildDailyReminders(db, readReminderDays(db), Clock::today());
    mrtxForm->showList();
}

void openDailyReminders() {
    Db &db = database();
    // The day counts are read anew, so changed settings take effect at the next opening. The
    // rebuild must come before showList, which reads the table.
    RebuildDailyReminders(db, readReminderDays(db), Clock::today());
    mrtxForm->showList();
}

}  // namespace yoga
