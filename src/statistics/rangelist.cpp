/*
 * Holds the shared parts of the statistics lists: checking and running a query over two date
 * fields, the texts of the report headings, and a base window built from a Setup. In that window
 * prepare fills the fields and runs the query button's slot, which reads the list through
 * queryDays; a derived class supplies the printing.
 */
#include "statistics/rangelist.h"

#include "data/clock.h"
#include "data/dataset.h"
#include "data/lookups.h"
#include "members/daterange.h"
#include "printing/quickrep.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

// The check knows the fields only as DateEdit1 and DateEdit2, so its answer is translated to the
// real ones. For the pair DateEdit5 and DateEdit6, "DateEdit2" becomes "DateEdit6" and anything
// else "DateEdit5".
Refusal fieldsRangeRefusal(const QDateEdit *from, const QDateEdit *to) {
    Refusal refusal = dateRangeRefusal(ui::dateOf(from), ui::dateOf(to));
    if (refusal) refusal.control = (refusal.control == QStringLiteral("DateEdit2") ? to : from)->objectName();
    return refusal;
}

// The range is checked before the list is closed, which is why a refusal leaves the old rows in
// place. Parameters and filter are set while the list is closed and take effect with the new open.
bool queryDays(Dataset *ds, const QDateEdit *from, const QDateEdit *to, const QString &search, QWidget *window) {
    if (ui::refuse(fieldsRangeRefusal(from, to), window)) return false;
    const QDate first = ui::dateOf(from), last = ui::dateOf(to);
    ds->close();
    // The search goes into the statement: a search few rows meet reads those few.
    ds->setFilterPlace(Dataset::InStatement);
    ds->setParams(dayRangeParams(first, last));
    ds->setFilter(cardOrNameContains(search));
    ds->open(Dataset::OnDemand);
    return true;
}

QString fieldsRangeText(const QDateEdit *from, const QDateEdit *to) {
    return isoDay(ui::dateOf(from)) + QStringLiteral(" 至 ") + isoDay(ui::dateOf(to));
}

QString printTimeText() {
    return QStringLiteral("打印时间：") + Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Lists are opened on demand, so rows not yet scrolled to are fetched before the report runs over
// them.
void previewWhole(QuickRep *report, Dataset *ds) {
    ds->fetchAll();
    report->Preview();
}

// The list is only borrowed from the Setup; this window closes it but never deletes it.
TRangeListForm::TRangeListForm(const Setup &setup, QWidget *parent) : QDialog(parent), list(setup.list) {
    setObjectName(setup.name);
    setWindowTitle(setup.caption);
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, setup.fullScreen);

    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    DateEdit1 = ui::dateEdit(this, QStringLiteral("DateEdit1"));
    DateEdit2 = ui::dateEdit(this, QStringLiteral("DateEdit2"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("会员卡号或姓名："), this));
    filter->addWidget(Edit1);
    filter->addWidget(new QLabel(setup.dateCaption, this));
    filter->addWidget(DateEdit1);
    filter->addWidget(new QLabel(QStringLiteral("至"), this));
    filter->addWidget(DateEdit2);
    filter->addWidget(BitBtn1);
    filter->addStretch();

    SpeedButton1 = ui::button(this, QStringLiteral("SpeedButton1"), QStringLiteral("打印"));
    SpeedButton3 = ui::button(this, QStringLiteral("SpeedButton3"), QStringLiteral("退出"));
    QHBoxLayout *tools = ui::flatButtonBar({SpeedButton1, SpeedButton3});

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout(setup.columns);
    DBGrid1->bind(list);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(filter);
    lay->addLayout(tools);
    lay->addWidget(DBGrid1, 1);
    resize(960, 540);

    connect(BitBtn1, &QPushButton::clicked, this, &TRangeListForm::BitBtn1Click);
    // The slot is pure virtual here; the click reaches the derived class's version.
    connect(SpeedButton1, &QPushButton::clicked, this, &TRangeListForm::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &QDialog::reject);
}

// The fields are filled first because the query reads its range and search from them.
void TRangeListForm::prepare(const QDate &from, const QDate &to) {
    ui::setDate(DateEdit1, from);
    ui::setDate(DateEdit2, to);
    Edit1->clear();
    BitBtn1Click();
}

void TRangeListForm::BitBtn1Click() { queryDays(list, DateEdit1, DateEdit2, Edit1->text(), this); }

// Runs however the dialog is left. The filter is taken off so that the last search does not stay
// on a list that outlives this visit.
void TRangeListForm::done(int r) {
    list->clearFilter();
    list->close();
    QDialog::done(r);
}

}  // namespace yoga
