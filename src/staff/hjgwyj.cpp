#include "staff/hjgwyj.h"

#include "access/guard.h"
#include "coaching/coaching.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "members/daterange.h"
#include "printing/chart.h"
#include "staff/hjgwyjmxreport.h"
#include "staff/hjgwyjphreport.h"
#include "staff/jlskmxreport.h"
#include "staff/jlskphreport.h"
#include "staff/sjskmxreport.h"
#include "staff/sjskphreport.h"
#include "staff/sjxsmxreport.h"
#include "staff/sjxsphreport.h"
#include "staff/staff.h"
#include "staff/ygfwmxreport.h"
#include "staff/ygfwphreport.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace yoga {

ThjgwyjForm *hjgwyjForm = nullptr;

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }
Db &db() { return korvtDMForm->mainADOC; }

// These captions only have to be the first entry of their lists: chosen() goes by the index and
// not by the text, so a change of wording does not affect the filters.
const QString kAllStaff = QStringLiteral("所有人员");
const QString kAllItems = QStringLiteral("所有项目");

// What sets the five pages apart: their captions, their lists, the columns
// their filters and charts read, and their reports.
struct PageDef {
    const char *caption, *nameCaption, *itemCaption;  // itemCaption: nullptr, no item list
    const char *detailTab, *rankingTab, *chartTab, *chartTitle;
    Dataset *TkorvtDMForm::*detail;
    Dataset *TkorvtDMForm::*ranking;
    const char *detailName, *rankingName;  // the columns the name list narrows; the chart's labels
    bool rankingByItem;                    // the ranking is per person and item, the chart per person
    const char *chartValue;
    printing::BarValues chartValues;  // amounts of money or counts of lessons
    QVector<ui::ColumnLayout> detailLayout, rankingLayout;
    // Functions instead of form pointers, because the table is built once and kept: the global
    // report form is looked up when the operator prints, whatever it was when the table was made.
    PerformanceReportForm *(*detailReport)();
    PerformanceReportForm *(*rankingReport)();
};

// Column i gets width i, so both lists need the same length; too few widths would read past the
// end of the second list.
QVector<ui::ColumnLayout> widths(const QStringList &columns, const QVector<int> &pixels) {
    QVector<ui::ColumnLayout> out;
    for (int i = 0; i < columns.size(); ++i) out.append({columns[i], pixels[i]});
    return out;
}

QStringList columns(std::initializer_list<const char *> names) {
    QStringList out;
    for (const char *n : names) out << S(n);
    return out;
}

const QVector<PageDef> &pageDefs() {
    static const QVector<PageDef> defs = {
        {"会籍顾问业绩", "会籍顾问：", nullptr, "会籍顾问业绩明细", "会籍顾问业绩排行", "图表表示", "会籍顾问销售分析",
         &TkorvtDMForm::ADOQ_yjmx, &TkorvtDMForm::ADOQ_yjph, "会籍顾问", "会籍顾问", false, "金额合计", printing::BarValues::Amounts,
         widths(columns({"加入日期", "会员卡号", "会员姓名", "联系电话", "会籍顾问", "会员等级", "交费金额"}),
                {108, 108, 108, 134, 108, 108, 108}),
         widths(columns({"会籍顾问", "人数合计", "金额合计"}), {262, 262, 262}),
         []() -> PerformanceReportForm * { return hjgwyjmxreportForm; },
         []() -> PerformanceReportForm * { return hjgwyjphreportForm; }},
        {"私教销售情况", "教练姓名：", "项目名称：", "私教销售明细", "私教销售排行", "图表显示", "私教销售分析",
         &TkorvtDMForm::ADOQ_sjxsmx, &TkorvtDMForm::ADOQ_sjxsph, "教练姓名", "教练姓名", false, "金额合计", printing::BarValues::Amounts,
         widths(columns({"销售日期", "教练姓名", "项目名称", "购买会员", "购买单价", "购买次数", "总金额", "操作员",
                         "备注"}),
                {80, 80, 80, 80, 80, 80, 80, 80, 140}),
         widths(columns({"教练姓名", "次数合计", "金额合计"}), {262, 262, 262}),
         []() -> PerformanceReportForm * { return sjxsmxreportForm; },
         []() -> PerformanceReportForm * { return sjxsphreportForm; }},
        {"私教上课情况", "教练姓名：", "项目名称：", "私教上课明细", "私教上课排行", "图表显示", "私教上课分析",
         &TkorvtDMForm::ADOQ_sjskmx, &TkorvtDMForm::ADOQ_sjskph, "教练姓名", "教练姓名", true, "次数合计", printing::BarValues::Counts,
         widths(columns({"上课日期", "教练姓名", "项目名称", "上课会员", "上课次数", "操作员", "备注"}),
                {108, 108, 108, 108, 108, 108, 134}),
         widths(columns({"教练姓名", "项目名称", "次数合计"}), {262, 262, 262}),
         []() -> PerformanceReportForm * { return sjskmxreportForm; },
         []() -> PerformanceReportForm * { return sjskphreportForm; }},
        {"健身教练上课情况", "教练姓名：", nullptr, "教练上课明细", "教练上课排行", "图表显示", "教练上课分析",
         &TkorvtDMForm::ADOQ_jlskmx, &TkorvtDMForm::ADOQ_jlskph, "教练姓名", "教练姓名", false, "次数合计", printing::BarValues::Counts,
         widths(columns({"上课日期", "教练姓名", "上课会员", "上课次数", "操作员"}), {180, 151, 151, 151, 151}),
         widths(columns({"教练姓名", "次数合计"}), {394, 393}),
         []() -> PerformanceReportForm * { return jlskmxreportForm; },
         []() -> PerformanceReportForm * { return jlskphreportForm; }},
        {"员工服务情况", "员工姓名：", nullptr, "员工服务明细", "员工服务排行", "图表显示", "员工服务分析",
         &TkorvtDMForm::ADOQ_ygfwmx, &TkorvtDMForm::ADOQ_ygfwph, "服务员工", "员工姓名", false, "金额合计", printing::BarValues::Amounts,
         widths(columns({"服务日期", "服务名称", "服务员工", "会员姓名", "单价", "数量", "总金额", "操作员", "备注"}),
                {120, 100, 80, 80, 60, 60, 70, 70, 140}),
         widths(columns({"员工姓名", "服务数量", "金额合计"}), {262, 262, 262}),
         []() -> PerformanceReportForm * { return ygfwmxreportForm; },
         []() -> PerformanceReportForm * { return ygfwphreportForm; }},
    };
    return defs;
}

Dataset *detailOf(int page) { return korvtDMForm->*(pageDefs()[page].detail); }
Dataset *rankingOf(int page) { return korvtDMForm->*(pageDefs()[page].ranking); }

// Runs at each showing, so the old names go first; otherwise the lists would grow and keep staff
// no longer in service. The choice returns to the "所有…" entry.
void fill(QComboBox *box, const QString &first, const QStringList &names) {
    box->clear();
    box->addItem(first);
    box->addItems(names);
    box->setCurrentIndex(0);
}

// The chosen entry as a condition on a column; the first entry ("所有…") none.
Condition chosen(const QComboBox *box, const QString &column) {
    // A null box stands for a page without an item list, and index -1 for an empty list; both give
    // the empty condition, as the first entry does.
    if (!box || box->currentIndex() <= 0) return {};
    return Condition::equals(column, box->currentText().trimmed());
}

// The ranking per person and item summed per person, in the ranking's order:
// the chart of the lessons given, from the ranking's one query.
printing::ChartRows perPerson(const Dataset *ranking, const QString &label, const QString &value) {
    // The names were grouped as the column compares them: without the case of A-Z.
    const auto key = [](QString s) {
        // Adds 32 to A-Z only, so "A" (65) becomes "a" (97), and leaves other characters alone. A
        // wider case folding could merge names that the query kept apart.
        for (QChar &c : s)
            if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
        return s;
    };
    printing::ChartRows out;
    // Maps the folded name to its place in the result. Rows Ab 3, Cd 5, ab 2 give Ab 5, Cd 5: the
    // first spelling and the first position are kept, and the sums are not sorted again.
    QHash<QString, int> at;
    for (const printing::ChartRow &r : printing::chartRows(printing::DatasetData(ranking), label, value)) {
        const QString k = key(r.label);
        if (const auto it = at.constFind(k); it != at.constEnd()) {
            out[*it].value += r.value;
        } else {
            at.insert(k, int(out.size()));
            out.append(r);
        }
    }
    return out;
}
}  // namespace

ThjgwyjForm::ThjgwyjForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hjgwyjForm"));
    setWindowTitle(QStringLiteral("员工业绩管理"));
    setModal(true);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // These arrays hold the addresses of the named members, so that one loop can create the
    // controls of each page and still set every member. Arrays with two entries per page use 2p
    // and 2p+1: the third page (p = 2) gets DateEdit5 and DateEdit6.
    QWidget **sheets[] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5};
    QTabWidget **inner[] = {&PageControl2, &PageControl3, &PageControl4, &PageControl5, &PageControl6};
    QDateEdit **dates[] = {&DateEdit1, &DateEdit2, &DateEdit3, &DateEdit4, &DateEdit5,
                           &DateEdit6, &DateEdit7, &DateEdit8, &DateEdit9, &DateEdit10};
    QComboBox **names[] = {&ComboBox1, &ComboBox2, &ComboBox4, &ComboBox6, &ComboBox7};
    // An entry is null exactly where the page definition has no itemCaption; the two must agree,
    // since the caption is read whenever the list exists.
    QComboBox **items[] = {nullptr, &ComboBox3, &ComboBox5, nullptr, nullptr};
    QPushButton **queries[] = {&BitBtn1, &BitBtn2, &BitBtn3, &BitBtn4, &BitBtn5};
    QPushButton **prints[] = {&SpeedButton1, &SpeedButton4, &SpeedButton7, &SpeedButton10, &SpeedButton13};
    QPushButton **exits[] = {&SpeedButton3, &SpeedButton6, &SpeedButton9, &SpeedButton12, &SpeedButton15};
    ui::DBGrid **grids[] = {&DBGrid1, &DBGrid2, &DBGrid3, &DBGrid4, &DBGrid5,
                            &DBGrid6, &DBGrid7, &DBGrid8, &DBGrid9, &DBGrid10};
    printing::Chart **charts[] = {&DBChart1, &DBChart2, &DBChart3, &DBChart4, &DBChart5};
    // Object names do not follow the page number for these lists, so their numbers are given here.
    // The 0 entries belong to pages without an item list and are not used.
    const int comboNumber[] = {1, 2, 4, 6, 7}, itemNumber[] = {0, 3, 5, 0, 0};
    const int printNumber[] = {1, 4, 7, 10, 13};

    for (int p = 0; p < kPages; ++p) {
        const PageDef &def = pageDefs()[p];
        auto *sheet = new QWidget(PageControl1);
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(p + 1));
        *sheets[p] = sheet;
        PageControl1->addTab(sheet, S(def.caption));
        Page &pg = pages[p];

        pg.from = *dates[2 * p] = ui::dateEdit(sheet, QStringLiteral("DateEdit%1").arg(2 * p + 1));
        pg.to = *dates[2 * p + 1] = ui::dateEdit(sheet, QStringLiteral("DateEdit%1").arg(2 * p + 2));
        pg.name = *names[p] = ui::dropDownList(sheet, QStringLiteral("ComboBox%1").arg(comboNumber[p]));
        pg.item = nullptr;
        if (items[p]) pg.item = *items[p] = ui::dropDownList(sheet, QStringLiteral("ComboBox%1").arg(itemNumber[p]));
        QPushButton *query = *queries[p] = ui::button(sheet, QStringLiteral("BitBtn%1").arg(p + 1), QStringLiteral("查询"));
        QPushButton *print = *prints[p] =
            ui::button(sheet, QStringLiteral("SpeedButton%1").arg(printNumber[p]), QStringLiteral("打印"));
        // The exit button's number is the print button's plus 2: 1 and 3 on the first page, 13 and
        // 15 on the last.
        QPushButton *exit = *exits[p] =
            ui::button(sheet, QStringLiteral("SpeedButton%1").arg(printNumber[p] + 2), QStringLiteral("退出"));

        auto *filters = new QHBoxLayout;
        filters->addWidget(new QLabel(QStringLiteral("统计日期："), sheet));
        filters->addWidget(pg.from);
        filters->addWidget(new QLabel(QStringLiteral("至"), sheet));
        filters->addWidget(pg.to);
        filters->addWidget(new QLabel(S(def.nameCaption), sheet));
        filters->addWidget(pg.name);
        if (pg.item) {
            filters->addWidget(new QLabel(S(def.itemCaption), sheet));
            filters->addWidget(pg.item);
        }
        filters->addWidget(query);
        filters->addStretch();
        filters->addWidget(print);
        filters->addWidget(exit);

        pg.tabs = *inner[p] = new QTabWidget(sheet);
        pg.tabs->setObjectName(QStringLiteral("PageControl%1").arg(p + 2));
        pg.detail = *grids[2 * p] = new ui::DBGrid(pg.tabs, QStringLiteral("DBGrid%1").arg(2 * p + 1));
        pg.detail->setColumnLayout(def.detailLayout);
        pg.detail->bind(detailOf(p));
        pg.ranking = *grids[2 * p + 1] = new ui::DBGrid(pg.tabs, QStringLiteral("DBGrid%1").arg(2 * p + 2));
        pg.ranking->setColumnLayout(def.rankingLayout);
        pg.ranking->bind(rankingOf(p));
        pg.chart = *charts[p] =
            new printing::Chart(pg.tabs, QStringLiteral("DBChart%1").arg(p + 1), S(def.chartTitle));
        // print() picks the report by this tab order: 0 is the detail list, 1 the ranking, and
        // anything else the chart.
        pg.tabs->addTab(pg.detail, S(def.detailTab));
        pg.tabs->addTab(pg.ranking, S(def.rankingTab));
        pg.tabs->addTab(pg.chart, S(def.chartTab));

        auto *lay = new QVBoxLayout(sheet);
        lay->addLayout(filters);
        lay->addWidget(pg.tabs, 1);

        // A detail list of a year holds hundreds of thousands of rows: the grid
        // reads them as it scrolls, and a name chosen narrows the statement itself.
        detailOf(p)->setFilterPlace(Dataset::InStatement);

        // The page number is captured by value because the loop variable is gone when the button
        // is clicked. "this->" is needed since the local button pointers query and print hide the
        // methods of the same name.
        connect(query, &QPushButton::clicked, this, [this, p] { this->query(p); });
        connect(print, &QPushButton::clicked, this, [this, p] { this->print(p); });
        // reject() ends in done(), so leaving by this button also closes the datasets.
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    }

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(PageControl1);
    resize(960, 600);
}

void ThjgwyjForm::prepare() {
    const QStringList staff = inServiceNames(db());
    const QStringList items = coachingItemNames(db());
    const QDate today = Clock::today();
    // Opened on one day long past: the grids show their columns and no rows
    // until the operator asks.
    const Params none = dayRangeParams(QDate(2010, 1, 1), QDate(2010, 1, 1));
    for (int p = 0; p < kPages; ++p) {
        Page &pg = pages[p];
        fill(pg.name, kAllStaff, staff);
        if (pg.item) fill(pg.item, kAllItems, items);
        // Both ends count, so the default range covers 31 days: on 31 March it starts on 1 March.
        ui::setDate(pg.from, today.addDays(-30));
        ui::setDate(pg.to, today);
        // Parameters and filters left from an earlier showing are replaced while the dataset is
        // closed, then it is opened again. The detail list opens on demand, the ranking with all
        // its rows.
        for (Dataset *ds : {detailOf(p), rankingOf(p)}) {
            ds->close();
            ds->clearFilter();
            ds->setParams(none);
            ds->open(ds == detailOf(p) ? Dataset::OnDemand : Dataset::AllRows);
        }
        pg.detail->applyLayout();
        pg.ranking->applyLayout();
        pg.chart->clear();
        pg.tabs->setCurrentIndex(0);
    }
    PageControl1->setCurrentIndex(0);
}

bool ThjgwyjForm::query(int page) {
    const PageDef &def = pageDefs()[page];
    const Page &pg = pages[page];
    const QDate from = ui::dateOf(pg.from), to = ui::dateOf(pg.to);
    Refusal bad = dateRangeRefusal(from, to);
    if (bad) {
        bad.control = (bad.control == QStringLiteral("DateEdit2") ? pg.to : pg.from)->objectName();
        ui::refuse(bad, this);
        return false;
    }
    // Every day of the range whole, whatever time a row carries.
    const Params range = dayRangeParams(from, to);
    const Condition item = chosen(pg.item, QStringLiteral("项目名称"));

    Dataset *detail = detailOf(page);
    detail->close();
    detail->setParams(range);
    detail->setFilter(Condition::allOf({chosen(pg.name, S(def.detailName)), item}));
    detail->open(Dataset::OnDemand);
    pg.detail->applyLayout();

    // The page's figures, ranking and chart, come from the ranking's one
    // grouped query, never a query per person.
    Dataset *ranking = rankingOf(page);
    const Condition person = chosen(pg.name, S(def.rankingName));
    ranking->close();
    ranking->setParams(range);
    ranking->setFilter(person);
    ranking->open();
    const QString label = S(def.rankingName), value = S(def.chartValue);
    if (def.rankingByItem) {
        const printing::ChartRows perCoach = perPerson(ranking, label, value);
        ranking->setFilter(Condition::allOf({person, item}));
        pg.chart->showBars(perCoach, def.chartValues);
    } else {
        pg.chart->showBars(printing::chartRows(printing::DatasetData(ranking), label, value), def.chartValues);
    }
    pg.ranking->applyLayout();
    return true;
}

void ThjgwyjForm::print(int page) {
    const PageDef &def = pageDefs()[page];
    const Page &pg = pages[page];
    // the heading tells the dates as typed now; the rows are those of the last query
    switch (pg.tabs->currentIndex()) {
    case 0:
        // The report form is fetched at this moment and given only the dates.
        def.detailReport()->preview(ui::dateOf(pg.from), ui::dateOf(pg.to));
        break;
    case 1:
        def.rankingReport()->preview(ui::dateOf(pg.from), ui::dateOf(pg.to));
        break;
    default:
        pg.chart->Preview();
        break;
    }
}

// The buttons, Esc and the window's close box all come through here, so no dataset stays open or
// filtered for the next user of korvtDMForm. The base call comes last, after the pages are
// emptied.
void ThjgwyjForm::done(int r) {
    for (int p = 0; p < kPages; ++p) {
        pages[p].chart->clear();
        for (Dataset *ds : {detailOf(p), rankingOf(p)}) {
            ds->close();  // first: a detail list's filter is in its statement
            ds->clearFilter();
        }
    }
    QDialog::done(r);
}

// Checks no right itself; a caller that needs the check uses openPerformance(). The form must
// already have been created, and prepare() has to come before exec(), which returns only when the
// dialog closes.
void showPerformance() {
    hjgwyjForm->prepare();
    hjgwyjForm->exec();
}

void openPerformance() {
    // Without the right nothing is prepared or queried.
    if (CheckPermission(QStringLiteral("员工业绩管理"))) showPerformance();
}

}  // namespace yoga
