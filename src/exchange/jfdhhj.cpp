/*
 * Turns an amount of points into membership days and puts them into the exchange basket as one
 * line. The opener calls prepare first, which stores the rate and expiry that the live preview and
 * the confirm both compute from. Typing refreshes the preview, while the confirm hands the raw
 * text to addMembershipLine, which decides whether the line is accepted. The link can replace the
 * rate while the dialog is open. Nothing here writes to the member's card.
 */
#include "exchange/jfdhhj.h"

#include "data/korvtdm.h"
#include "settings/othersettings.h"
#include "settings/qtsz.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TjfdhhjForm *jfdhhjForm = nullptr;

namespace {
// Reads ExpiryDate back into a date; a text in another form gives an invalid QDate.
const QString kDay = QStringLiteral("yyyy-MM-dd");
}

TjfdhhjForm::TjfdhhjForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("jfdhhjForm"));
    setWindowTitle(QStringLiteral("积分兑换会籍"));
    setModal(true);
    Label7 = ui::label(this, QStringLiteral("Label7"), QString());
    Label8 = ui::label(this, QStringLiteral("Label8"), QString());
    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    ui::makeCountField(Edit1);
    Label9 = ui::label(this, QStringLiteral("Label9"), QString());
    Label4 = ui::label(this, QStringLiteral("Label4"), QStringLiteral("提示：会员可根据兑换比率用积分来兑换会籍，换取的会籍会自动"));
    Label5 = ui::label(this, QStringLiteral("Label5"), QStringLiteral("加到截止日期上。兑换比率可以在系统设置中设置。"));
    Label6 = ui::label(this, QStringLiteral("Label6"), QStringLiteral("点击这里设置"));
    Label6->setStyleSheet(QStringLiteral("color: blue; font-weight: bold; text-decoration: underline;"));
    Label6->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the link's clicks arrive through eventFilter.
    Label6->installEventFilter(this);
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn1->setDefault(true);
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));

    auto *grid = new QGridLayout;
    ui::addRow(grid, QStringLiteral("可用积分："), Label7);
    ui::addRow(grid, QStringLiteral("兑换比率："), Label8);
    ui::addRow(grid, QStringLiteral("兑换积分："), Edit1);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addWidget(Label9);
    lay->addWidget(Label4);
    lay->addWidget(Label5);
    lay->addWidget(Label6, 0, Qt::AlignRight);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));

    connect(Edit1, &QLineEdit::textChanged, this, &TjfdhhjForm::Edit1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TjfdhhjForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TjfdhhjForm::prepare(qint64 memberPoints, const QString &expiryDate, const MembershipRate &r) {
    PointsPerUnit = r.pointsPerUnit;
    DaysPerUnit = r.daysPerUnit;
    ExpiryDate = expiryDate;
    Label7->setText(QString::number(memberPoints) + QStringLiteral("分"));
    Label8->setText(pointsRateText(PointsPerUnit, DaysPerUnit));
    // Set by hand because clearing an already empty Edit1 emits no textChanged. When it does hold
    // old text, Edit1Change runs, so the rate and ExpiryDate must be stored before the clear.
    Label9->setText(QStringLiteral("会籍增加0天，截止日期到") + ExpiryDate);
    Edit1->clear();
    ui::setOpeningFocus(this, Edit1);
}

void TjfdhhjForm::Edit1Change() {
    int points = 0;
    // Empty or unreadable input previews as 0 points. At 100 points for 3 days, 250 points give
    // 250 × 3 div 100 = 7 days.
    if (!ui::countValue(Edit1, points)) points = 0;
    Label9->setText(membershipText(membershipDays(points, rate()), QDate::fromString(ExpiryDate, kDay)));
}

void TjfdhhjForm::BitBtn1Click() {
    QString available = Label7->text();
    // The available points are read back from the label, so its form must stay in step with
    // prepare: with the unit left on, toLongLong would return 0.
    if (available.endsWith(QStringLiteral("分"))) available.chop(1);
    const ExchangeLineOutcome o = addMembershipLine(korvtDMForm->mainADOC, Edit1->text(), available.toLongLong(),
                                                    rate(), QDate::fromString(ExpiryDate, kDay));
    if (ui::refuse(o.refusal, this)) return;
    accept();
}

void TjfdhhjForm::Label6Click() {
    // the rate saved there is this dialog's from now on
    const QMetaObject::Connection c =
        connect(qtszForm, &TqtszForm::pointsRateSaved, this, [this](int points, int days) {
            PointsPerUnit = points;
            DaysPerUnit = days;
            Label8->setText(pointsRateText(points, days));
        });
    openOtherSettings(TqtszForm::FromPointsDialog);
    // The connection lasts only for this call; otherwise each click on the link would add another
    // handler.
    disconnect(c);
}

bool TjfdhhjForm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Label6 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Label6Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace yoga
