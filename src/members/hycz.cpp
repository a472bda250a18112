/*
 * Shows the payments of a date range in a grid, with printing and a way into the payment form. The
 * dates and the card or name text go through query, which checks the range and opens the payments;
 * the grid is bound to the shared dataset ADOQ_hycz and shows what that holds. prepare fills the
 * dataset before each showing and done closes it afterwards. The data module must exist before
 * this form is constructed, since the grid is bound in the constructor.
 */
#include "members/hycz.h"

#include "access/guard.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "members/daterange.h"
#include "members/hyczreport.h"
#include "members/hyjf.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

ThyczForm *hyczForm = nullptr;

ThyczForm::ThyczForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hyczForm"));
    setWindowTitle(QStringLiteral("会员交费统计"));
    setModal(true);

    SpeedButton1 = ui::button(this, QStringLiteral("SpeedButton1"), QStringLiteral("打印"));
    SpeedButton2 = ui::button(this, QStringLiteral("SpeedButton2"), QStringLiteral("会员交费"));
    SpeedButton3 = ui::button(this, QStringLiteral("SpeedButton3"), QStringLiteral("退出"));
    QHBoxLayout *buttons = ui::flatButtonBar({SpeedButton1, SpeedButton2, SpeedButton3});

    DateEdit1 = ui::dateEdit(this, QStringLiteral("DateEdit1"));
    DateEdit2 = ui::dateEdit(this, QStringLiteral("DateEdit2"));
    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("查询日期："), this));
    search->addWidget(DateEdit1);
    search->addWidget(new QLabel(QStringLiteral("至"), this));
    search->addWidget(DateEdit2);
    search->addWidget(new QLabel(QStringLiteral("会员卡号或姓名："), this));
    search->addWidget(Edit1);
    search->addWidget(BitBtn1);
    search->addStretch();

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    layOutPaymentGrid(DBGrid1);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(buttons);
    lay->addLayout(search);
    lay->addWidget(DBGrid1, 1);
    resize(900, 500);

    connect(BitBtn1, &QPushButton::clicked, this, &ThyczForm::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &ThyczForm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &ThyczForm::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &QDialog::reject);
}

// A free function, so that another grid can show the payments with the same columns. Each entry
// pairs a field name of the dataset with a width, and the order given is the order shown.
void layOutPaymentGrid(ui::DBGrid *grid) {
    grid->setColumnLayout({{QStringLiteral("充值日期"), 120},
                           {QStringLiteral("会员卡号"), 80},
                           {QStringLiteral("会员姓名"), 80},
                           {QStringLiteral("充值金额"), 70},
                           {QStringLiteral("优惠金额"), 70},
                           {QStringLiteral("实际存入金额"), 80},
                           {QStringLiteral("充值说明"), 100},
                           {QStringLiteral("结帐方式"), 70},
                           {QStringLiteral("操作员"), 70},
                           {QStringLiteral("备注"), 150}});
    grid->bind(korvtDMForm->ADOQ_hycz);
}

// Must run before the dialog is shown, because closing it has closed the dataset. Both dates
// become today, a valid range of one day, so the first query lists today's payments without a
// filter text.
void ThyczForm::prepare() {
    ui::setDate(DateEdit1, Clock::today());
    ui::setDate(DateEdit2, Clock::today());
    Edit1->clear();
    query();
}

bool ThyczForm::query() {
    const QDate from = ui::dateOf(DateEdit1), to = ui::dateOf(DateEdit2);
    // A refused range returns before the dataset is touched, so the rows of the last query stay in
    // the grid.
    if (ui::refuse(dateRangeRefusal(from, to), this)) return false;
    openPayments(from, to, Edit1->text());  // the grid lays itself out as it takes the rows
    return true;
}

// The result is not needed here, as query has already shown the refusal.
void ThyczForm::BitBtn1Click() { query(); }

void ThyczForm::SpeedButton1Click() {
    // the heading tells the dates typed; the rows are those of the last query
    const QString day = QStringLiteral("yyyy-MM-dd");
    PreviewPaymentStatistics(ui::dateOf(DateEdit1).toString(day) + QStringLiteral(" 至 ") +
                             ui::dateOf(DateEdit2).toString(day));
}

void ThyczForm::SpeedButton2Click() {
    // The payment form gets a way to run this form's query again, so that a new payment can appear
    // in the list behind it. The dates and text are read at the time of that call, so the current
    // fields apply.
    hyjfForm->PaymentStatisticsQuery = [this] { query(); };
    hyjfForm->openFromPaymentStatistics();
    // The callback holds a pointer to this form, so it is taken away once the call returns; a
    // later use of the payment form from elsewhere must not query this list.
    hyjfForm->PaymentStatisticsQuery = {};
}

// QDialog's accept and reject both end here, so the exit button, Escape and the window's close
// button all release the dataset. The filter is removed first, so that it does not linger on a
// dataset shared through the data module.
void ThyczForm::done(int r) {
    korvtDMForm->ADOQ_hycz->clearFilter();
    korvtDMForm->ADOQ_hycz->close();
    QDialog::done(r);
}

void showPaymentStatistics() {
    // The query comes before exec, so the window appears with its rows already in place.
    hyczForm->prepare();
    hyczForm->exec();
}

void openPaymentStatistics() {
    if (CheckPermission(QStringLiteral("会员交费统计"))) showPaymentStatistics();
}

}  // namespace yoga
