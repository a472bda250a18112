/*
 * Runs the member visit statistics on four tabs: single visits, visits per member, members long
 * absent and a bar chart of the visitor flow. The datasets belong to korvtDMForm; three are bound
 * to grids in the constructor, and the fourth feeds the chart. The absent members and the flow are
 * first built in the database and then read, while the other two tabs query a range of days
 * directly. prepare resets the fields and runs the first queries before the dialog is shown, and
 * done closes the datasets again.
 */
#include "statistics/hylf.h"

#include "access/guard.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "data/lookups.h"
#include "printing/chart.h"
#include "statistics/hylfhzreport.h"
#include "statistics/hylfmxreport.h"
#include "statistics/hyzjlfreport.h"
#include "statistics/rangelist.h"
#include "statistics/visits.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace yoga {

ThylfForm *hylfForm = nullptr;

namespace {
Db &db() { return korvtDMForm->mainADOC; }

// The page is made without a parent because the tab widget takes it over in addTab; the layout
// moves bar controls and content from the dialog to the page. Stretch 1 gives the content all the
// spare height.
QWidget *tab(const QString &name, QLayout *bar, QWidget *content) {
    auto *w = new QWidget;
    w->setObjectName(name);
    auto *lay = new QVBoxLayout(w);
    lay->addLayout(bar);
    lay->addWidget(content, 1);
    return w;
}

// A null caption adds the control without a label, as for the query buttons. The closing stretch
// keeps the fields to the left, so whatever is added later has to go in before it.
QHBoxLayout *bar(std::initializer_list<std::pair<const char16_t *, QWidget *>> fields) {
    auto *b = new QHBoxLayout;
    for (const auto &[caption, control] : fields) {
        if (caption) b->addWidget(new QLabel(QString::fromUtf16(caption)));
        b->addWidget(control);
    }
    b->addStretch();
    return b;
}

// Pairs names and widths by position. px needs at least as many entries as there are columns,
// because w is not compared with the end: three visit columns plus one of the tab's own take four
// widths.
QVector<ui::ColumnLayout> widths(const QStringList &columns, std::initializer_list<int> px) {
    QVector<ui::ColumnLayout> out;
    auto w = px.begin();
    for (const QString &c : columns) out.append({c, *w++});
    return out;
}
}  // namespace

ThylfForm::ThylfForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hylfForm"));
    setWindowTitle(QStringLiteral("会员来访统计"));
    setModal(true);
    // Qt hides a visible window when its flags change, so this belongs before the first showing.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The data module has to exist before this form is built, since the grids are bound to its
    // datasets here.
    TkorvtDMForm *dm = korvtDMForm;

    SpeedButton1 = ui::button(this, QStringLiteral("SpeedButton1"), QStringLiteral("打印"));
    SpeedButton3 = ui::button(this, QStringLiteral("SpeedButton3"), QStringLiteral("退出"));
    QHBoxLayout *tools = ui::flatButtonBar({SpeedButton1, SpeedButton3});
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The three grids begin with these columns, and each appends its own.
    const QStringList visitColumns{QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("会员类型")};

    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    DateEdit1 = ui::dateEdit(this, QStringLiteral("DateEdit1"));
    DateEdit2 = ui::dateEdit(this, QStringLiteral("DateEdit2"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout(widths(visitColumns + QStringList{QStringLiteral("登记时间")}, {160, 160, 160, 213}));
    DBGrid1->bind(dm->ADOQ_hylfmx);
    TabSheet1 = tab(QStringLiteral("TabSheet1"),
                    bar({{u"会员卡号或姓名：", Edit1}, {u"查询日期：", DateEdit1}, {u"至", DateEdit2}, {nullptr, BitBtn1}}),
                    DBGrid1);
    PageControl1->addTab(TabSheet1, QStringLiteral("会员来访明细"));

    Edit2 = ui::edit(this, QStringLiteral("Edit2"));
    DateEdit3 = ui::dateEdit(this, QStringLiteral("DateEdit3"));
    DateEdit4 = ui::dateEdit(this, QStringLiteral("DateEdit4"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("查询"));
    DBGrid2 = new ui::DBGrid(this, QStringLiteral("DBGrid2"));
    DBGrid2->setColumnLayout(widths(visitColumns + QStringList{QStringLiteral("登记次数")}, {160, 160, 160, 213}));
    DBGrid2->bind(dm->ADOQ_hylfhz);
    TabSheet2 = tab(QStringLiteral("TabSheet2"),
                    bar({{u"会员卡号或姓名：", Edit2}, {u"查询日期：", DateEdit3}, {u"至", DateEdit4}, {nullptr, BitBtn2}}),
                    DBGrid2);
    PageControl1->addTab(TabSheet2, QStringLiteral("会员来访汇总"));

    Edit4 = ui::edit(this, QStringLiteral("Edit4"));
    Edit3 = ui::edit(this, QStringLiteral("Edit3"));
    ui::makeCountField(Edit3);
    BitBtn3 = ui::button(this, QStringLiteral("BitBtn3"), QStringLiteral("查询"));
    DBGrid3 = new ui::DBGrid(this, QStringLiteral("DBGrid3"));
    DBGrid3->setColumnLayout(widths(visitColumns + QStringList{QStringLiteral("最后一次来访"), QStringLiteral("固定电话"),
                                                               QStringLiteral("移动电话"), QStringLiteral("加入时间")},
                                    {90, 90, 90, 150, 90, 90, 90}));
    DBGrid3->bind(dm->ADODS_hyzjlf);
    QHBoxLayout *absentBar = bar({{u"会员卡号或姓名：", Edit4}, {u"最后一次来访超过", Edit3}});
    // The bar holds five items, the stretch last at index 4. The words go in at 4 and push the
    // stretch to 5, then the button goes in at 5, so both follow the days field and the stretch
    // stays last.
    absentBar->insertWidget(absentBar->count() - 1, new QLabel(QStringLiteral("天的会员")));
    absentBar->insertWidget(absentBar->count() - 1, BitBtn3);
    TabSheet3 = tab(QStringLiteral("TabSheet3"), absentBar, DBGrid3);
    PageControl1->addTab(TabSheet3, QStringLiteral("会员最近来访"));

    ComboBox1 = ui::dropDownList(this, QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("按日分析"), QStringLiteral("按月分析"), QStringLiteral("按等级分析"),
                         QStringLiteral("按性别分析")});  // in the order of FlowKind
    DateEdit5 = ui::dateEdit(this, QStringLiteral("DateEdit5"));
    DateEdit6 = ui::dateEdit(this, QStringLiteral("DateEdit6"));
    BitBtn4 = ui::button(this, QStringLiteral("BitBtn4"), QStringLiteral("查询"));
    DBChart1 = new printing::Chart(this, QStringLiteral("DBChart1"));
    DBChart1->setTitle(QStringLiteral("客户流量分析"), Qt::blue);
    TabSheet4 = tab(QStringLiteral("TabSheet4"),
                    bar({{u"统计内容：", ComboBox1}, {u"查询日期：", DateEdit5}, {u"至", DateEdit6}, {nullptr, BitBtn4}}),
                    DBChart1);
    PageControl1->addTab(TabSheet4, QStringLiteral("客户流量分析"));

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(tools);
    lay->addWidget(PageControl1, 1);
    resize(900, 560);

    connect(BitBtn1, &QPushButton::clicked, this, &ThylfForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ThylfForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &ThylfForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &ThylfForm::BitBtn4Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &ThylfForm::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &QDialog::reject);
}

// Brings the reused dialog back to its opening state. The fields are set first, because the two
// queries below read them.
void ThylfForm::prepare() {
    const QDate today = Clock::today();
    // The ranges run from the first of the month to today: on the 15th they cover 15 days, on the
    // 1st just one.
    for (QDateEdit *from : {DateEdit1, DateEdit3, DateEdit5}) ui::setDate(from, QDate(today.year(), today.month(), 1));
    for (QDateEdit *to : {DateEdit2, DateEdit4, DateEdit6}) ui::setDate(to, today);
    for (QLineEdit *e : {Edit1, Edit2, Edit4}) e->clear();
    Edit3->setText(QStringLiteral("0"));
    ComboBox1->setCurrentIndex(0);
    // The click handlers are called directly, so the first two tabs already show this month's
    // figures when the window opens.
    BitBtn1Click();
    BitBtn2Click();
    // The absent members are not worked out on opening: the last result is cleared and the list
    // opened on what remains, until 查询 builds it anew.
    clearAbsentMembers(db());
    openAbsentMembers();
    DBChart1->clear();
    PageControl1->setCurrentWidget(TabSheet1);
}

// Details and summary go through the same queryDays, each with its own dataset and fields, so a
// search on one tab leaves the other as it is.
void ThylfForm::BitBtn1Click() { queryDays(korvtDMForm->ADOQ_hylfmx, DateEdit1, DateEdit2, Edit1->text(), this); }

void ThylfForm::BitBtn2Click() { queryDays(korvtDMForm->ADOQ_hylfhz, DateEdit3, DateEdit4, Edit2->text(), this); }

void ThylfForm::openAbsentMembers() {
    Dataset *ds = korvtDMForm->ADODS_hyzjlf;
    ds->close();
    // The filter is to be part of the statement, so it has to be set while the dataset is closed;
    // the open below then runs with it. The card number or name therefore narrows the list when it
    // is read, not when it is built.
    ds->setFilterPlace(Dataset::InStatement);
    ds->setFilter(cardOrNameContains(Edit4->text()));
    ds->open(Dataset::OnDemand);
}

void ThylfForm::BitBtn3Click() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors are stacked, so each one set needs one restore; the guard does it on
    // leaving the function, also when an exception passes through.
    const auto normal = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    // openAbsentMembers closes the dataset too, but only after the rebuild; here it is closed
    // before the rows it reads are replaced.
    korvtDMForm->ADODS_hyzjlf->close();
    // An empty field counts as 0 days and is written back, so that the printed heading, which
    // quotes this field, has a number in it.
    if (Edit3->text().isEmpty()) Edit3->setText(QStringLiteral("0"));
    int days = 0;
    ui::countValue(Edit3, days);  // nine digits at most: it fits
    buildAbsentMembers(db(), days, Clock::today());
    openAbsentMembers();
}

void ThylfForm::BitBtn4Click() {
    // A refused range returns before anything is closed, so the chart of the last query stays on
    // screen.
    if (ui::refuse(fieldsRangeRefusal(DateEdit5, DateEdit6), this)) return;
    Dataset *rows = korvtDMForm->ADODS_tjfx;
    // Closed before its rows are built anew and opened afterwards, so that the chart gets the new
    // figures.
    rows->close();
    // The index of the box is used as the FlowKind itself, so entries and enumerators have to be
    // changed together.
    buildVisitFlow(db(), FlowKind(ComboBox1->currentIndex()), ui::dateOf(DateEdit5), ui::dateOf(DateEdit6));
    rows->open();
    // The same two columns serve all four kinds: 统计时间 labels the bars, also in the analyses by
    // grade and by sex, and 客流量 gives their height.
    DBChart1->showBars(printing::chartRows(printing::DatasetData(rows), QStringLiteral("统计时间"),
                                           QStringLiteral("客流量")),
                       printing::BarValues::Counts);
}

void ThylfForm::SpeedButton1Click() {
    TkorvtDMForm *dm = korvtDMForm;
    // What is printed depends on the tab in front; the other tabs' data plays no part.
    QWidget *shown = PageControl1->currentWidget();
    if (shown == TabSheet1) {
        Dataset *ds = dm->ADOQ_hylfmx;
        if (!ds->isOpen()) return;
        // All rows have to be in before they are counted, since rowCount is printed on the report
        // as the number of visits. A closed or empty dataset ends the click without a preview.
        ds->fetchAll();
        if (ds->empty()) return;
        hylfmxreportForm->QRLabel2->setText(QStringLiteral("统计日期：") + fieldsRangeText(DateEdit1, DateEdit2));
        hylfmxreportForm->QRLabel3->setText(printTimeText());
        hylfmxreportForm->QRLabel9->setText(QString::number(ds->rowCount()));
        hylfmxreportForm->QuickRep1->Preview();
    } else if (shown == TabSheet2) {
        hylfhzreportForm->QRLabel2->setText(QStringLiteral("统计日期：") + fieldsRangeText(DateEdit3, DateEdit4));
        hylfhzreportForm->QRLabel3->setText(printTimeText());
        // previewWhole is given the dataset along with the report, so this branch and the next
        // make no open or empty test of their own.
        previewWhole(hylfhzreportForm->QuickRep1, dm->ADOQ_hylfhz);
    } else if (shown == TabSheet3) {
        hyzjlfreportForm->QRLabel2->setText(QStringLiteral("最后一次来访超过") + Edit3->text() + QStringLiteral("天的会员"));
        hyzjlfreportForm->QRLabel3->setText(printTimeText());
        previewWhole(hyzjlfreportForm->QuickRep1, dm->ADODS_hyzjlf);
    } else {
        // The last tab has no report form: the chart previews itself and is then asked to repaint
        // on screen.
        DBChart1->Preview();
        DBChart1->update();
    }
}

void ThylfForm::done(int r) {
    TkorvtDMForm *dm = korvtDMForm;
    DBChart1->clear();
    // These datasets outlive the dialog, so a search filter left on them would still be there at
    // their next use.
    for (Dataset *ds : {dm->ADOQ_hylfmx, dm->ADOQ_hylfhz, dm->ADODS_hyzjlf}) {
        ds->clearFilter();
        ds->close();
    }
    // This form sets no filter on the flow dataset, so closing it is enough.
    dm->ADODS_tjfx->close();
    QDialog::done(r);
}

void showVisitStatistics() {
    // Has to come before exec: done closed the datasets at the last showing, and the fields still
    // hold what was typed then.
    hylfForm->prepare();
    hylfForm->exec();
}

void openVisitStatistics() {
    // The right is checked only here; showVisitStatistics opens the window without asking, so its
    // callers have to have checked before. Without the right, nothing is prepared or queried.
    if (CheckPermission(QStringLiteral("会员来访统计"))) showVisitStatistics();
}

}  // namespace yoga
