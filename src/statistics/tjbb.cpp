/*
 * Builds a fixed-size modal panel of six buttons over a painted background and ties each button to
 * one opener function. The constructor does all the set-up through place(), which creates a
 * button, stores it in the member passed by reference and connects its click. showStatisticsHub()
 * runs the one shared form and blocks until it closes, so tjbbForm must point to a form by then.
 */
#include "statistics/tjbb.h"

#include "lockers/yggl.h"
#include "staff/hjgwyj.h"
#include "statistics/dhsptj.h"
#include "statistics/hylf.h"
#include "statistics/hyxftj.h"
#include "statistics/yybb.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace yoga {

TtjbbForm *tjbbForm = nullptr;

namespace {
// With buttons 130 wide, the columns span 24 to 154 and 188 to 318, which leaves 24 free on both
// sides of the 342 wide window.
constexpr int kLeft = 24, kRight = 188;

// The background bitmap is 28 rows taller than the window: its foot is never seen.
QPixmap background() {
    QPixmap p(342, 212);
    QPainter g(&p);
    QLinearGradient shade(0, 0, 0, 212);
    shade.setColorAt(0, QColor(64, 160, 96));
    shade.setColorAt(1, QColor(192, 240, 200));
    g.fillRect(p.rect(), shade);
    return p;
}
}  // namespace

TtjbbForm::TtjbbForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("tjbbForm"));
    setWindowTitle(QStringLiteral("统计报表"));
    setModal(true);
    setFixedSize(342, 184);

    // Created before the buttons, so it lies beneath them; a sibling created later is stacked on
    // top.
    fcImager1 = new QLabel(this);
    fcImager1->setObjectName(QStringLiteral("fcImager1"));
    fcImager1->setGeometry(0, 0, 342, 184);
    // A label centres vertically by default, which would cut 14 rows off the bitmap's top and 14
    // off its foot. Top alignment puts the whole cut at the foot.
    fcImager1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fcImager1->setPixmap(background());

    // Each button runs what the navigation item of its caption runs, its
    // right check included.
    place(fcShapeBtn1, 1, QStringLiteral("会员消费统计"), kLeft, 16, openConsumptionStatistics);
    place(fcShapeBtn2, 2, QStringLiteral("营业报表"), kRight, 16, openBusinessReport);
    place(fcShapeBtn3, 3, QStringLiteral("衣柜查询管理"), kLeft, 72, openLockerManagement);
    place(fcShapeBtn4, 4, QStringLiteral("员工业绩管理"), kRight, 72, openPerformance);
    place(fcShapeBtn5, 5, QStringLiteral("兑换商品统计"), kLeft, 128, openExchangeStatistics);
    place(fcShapeBtn6, 6, QStringLiteral("会员来访统计"), kRight, 128, openVisitStatistics);
    setTabOrder(fcShapeBtn1, fcShapeBtn2);
    setTabOrder(fcShapeBtn2, fcShapeBtn3);
    setTabOrder(fcShapeBtn3, fcShapeBtn4);
    setTabOrder(fcShapeBtn4, fcShapeBtn5);
    setTabOrder(fcShapeBtn5, fcShapeBtn6);
}

void TtjbbForm::place(QPushButton *&button, int number, const QString &caption, int left, int top,
                      std::function<void()> open) {
    button = new QPushButton(caption, this);
    button->setObjectName(QStringLiteral("fcShapeBtn%1").arg(number));
    button->setGeometry(left, top, 130, 40);
    // Push buttons in a dialog are auto-default; switched off, Enter does not start one of the
    // functions.
    button->setAutoDefault(false);
    button->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // A rounded button with a highlight: lighter at its top.
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #2e7d32; border-radius: 15px; font-weight: bold; color: #103010;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.5 #c8e6c9, stop:1 #81c784); }"
        "QPushButton:pressed { background: #81c784; }"));
    connect(button, &QPushButton::clicked, this, std::move(open));
}

void showStatisticsHub() { tjbbForm->exec(); }

}  // namespace yoga
