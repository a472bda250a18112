/*
 * Drives a dialog whose grids are bound to four datasets of the shared data module: balances, one
 * member's packages, and the packages and lessons of a date range. prepare() resets the controls
 * and then opens the datasets, while hideEvent() closes them, so a showing has to begin with
 * prepare(). The query buttons turn their bar's fields into a filter through coachingFilter(), and
 * the two dated lists are reopened first. A purchase, a lesson or a deletion reopens the balances
 * with the list it changed, which also puts the member's packages back to the first balance row.
 */
#include "coaching/sjgl.h"

#include "access/guard.h"
#include "coaching/coaching.h"
#include "coaching/gmsj.h"
#include "coaching/gmsjhzreport.h"
#include "coaching/gmsjmxreport.h"
#include "coaching/sjxf.h"
#include "coaching/sjxfreport.h"
#include "coaching/sjxmgl.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "frontdesk/frontdesk.h"
#include "members/daterange.h"
#include "staff/staff.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace yoga {

// Null until the form is created elsewhere; showCoachingHub() uses it without a test, so it must
// be set before the hub is opened.
TsjglForm *sjglForm = nullptr;

namespace {
Db &db() { return korvtDMForm->mainADOC; }

// These two captions are only list entries: chosen() turns them into an empty string, so their
// wording never reaches a filter.
const QString kAllCoaches = QStringLiteral("所有教练");
const QString kAllItems = QStringLiteral("所有项目");
const QString kDay = QStringLiteral("yyyy-MM-dd");

// A filter bar: each control after its caption, then the query button.
QHBoxLayout *filterBar(std::initializer_list<std::pair<const char16_t *, QWidget *>> fields, QWidget *button) {
    auto *bar = new QHBoxLayout;
    for (const auto &[caption, control] : fields) {
        bar->addWidget(new QLabel(QString::fromUtf16(caption)));
        bar->addWidget(control);
    }
    bar->addWidget(button);
    // The stretch takes the spare width, so the fields stay together at the left when the window
    // grows.
    bar->addStretch();
    return bar;
}

QWidget *titled(QLabel *caption, QWidget *grid) {
    auto *w = new QWidget;
    auto *lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(caption);
    lay->addWidget(grid, 1);
    return w;
}

// "所有教练" and "所有项目" choose nothing.
QString chosen(const QComboBox *box) { return box->currentIndex() <= 0 ? QString() : box->currentText(); }

// The entry for "all" must stay at index 0, because chosen() goes by the index and not by the
// text. With three names the box holds four entries, and the first name is index 1. Clearing first
// keeps a second prepare() from doubling the names.
void fill(QComboBox *box, const QString &all, const QStringList &names) {
    box->clear();
    box->addItem(all);
    box->addItems(names);
    box->setCurrentIndex(0);
}

// The last day whole, whatever time a row's date carries.
void openRange(Dataset *ds, const QDateEdit *from, const QDateEdit *to) {
    // The parameters have to be set before the open, which runs the query with them. The names
    // time1 and time2 must match those in the SQL of both dated datasets.
    ds->setParams(dayRangeParams(ui::dateOf(from), ui::dateOf(to), QStringLiteral("time1"), QStringLiteral("time2")));
    ds->open(Dataset::OnDemand);
}

QString rangeText(const QDateEdit *from, const QDateEdit *to) {
    return ui::dateOf(from).toString(kDay) + QStringLiteral(" 至 ") + ui::dateOf(to).toString(kDay);
}

QString printTime() { return QStringLiteral("打印时间：") + Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// A report prints its list as it stands, filter included: every row of it.
void preview(QuickRep *report, Dataset *ds) {
    // The lists are opened with OnDemand, so rows may still be unread when printing starts;
    // without this the report could end at the rows fetched so far.
    ds->fetchAll();
    report->Preview();
}
}  // namespace

// Builds both tabs and binds the grids, but opens no dataset; that is left to prepare(). The data
// module must already exist, because bind() is given its datasets here.
TsjglForm::TsjglForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sjglForm"));
    setWindowTitle(QStringLiteral("私教管理"));
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    TkorvtDMForm *dm = korvtDMForm;
    // Gives a column width 0 and sets the hidden flag. The column stays in the layout, so it is
    // kept from view on purpose and not merely left out.
    const auto hidden = [](const QString &c) { return ui::ColumnLayout{c, 0, true}; };

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // 私教购买
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    SpeedButton1 = ui::button(TabSheet1, QStringLiteral("SpeedButton1"), QStringLiteral("购买私教"));
    SpeedButton2 = ui::button(TabSheet1, QStringLiteral("SpeedButton2"), QStringLiteral("删除记录"));
    SpeedButton3 = ui::button(TabSheet1, QStringLiteral("SpeedButton3"), QStringLiteral("打印"));
    SpeedButton4 = ui::button(TabSheet1, QStringLiteral("SpeedButton4"), QStringLiteral("退出"));
    SpeedButton8 = ui::button(TabSheet1, QStringLiteral("SpeedButton8"), QStringLiteral("项目管理"));
    RadioButton1 = new QRadioButton(QStringLiteral("汇总记录"), TabSheet1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("明细记录"), TabSheet1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // Set before the toggled signal is connected further down, so showPage() does not run while
    // the pages are still being built.
    RadioButton1->setChecked(true);
    QHBoxLayout *tools = ui::flatButtonBar({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton8});
    // The five buttons take positions 0 to 4 and the stretch is at 5. Inserting at 5 and then 6
    // pushes the stretch to 7; a button added to the bar means raising both numbers.
    tools->insertWidget(5, RadioButton1);  // before the bar's stretch
    tools->insertWidget(6, RadioButton2);

    PageControl2 = new QStackedWidget(TabSheet1);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    SummaryPage = new QWidget;
    ComboBox1 = ui::dropDownList(SummaryPage, QStringLiteral("ComboBox1"));
    Edit1 = ui::edit(SummaryPage, QStringLiteral("Edit1"));
    ComboBox4 = ui::dropDownList(SummaryPage, QStringLiteral("ComboBox4"));
    BitBtn1 = ui::button(SummaryPage, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    QHBoxLayout *summaryBar =
        filterBar({{u"教练姓名：", ComboBox1}, {u"会员卡号：", Edit1}, {u"项目名称：", ComboBox4}}, BitBtn1);
    DBGrid1 = new ui::DBGrid(SummaryPage, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout({{QStringLiteral("会员卡号"), 65},
                              {QStringLiteral("会员姓名"), 65},
                              {QStringLiteral("教练姓名"), 65},
                              {QStringLiteral("项目名称"), 65},
                              {QStringLiteral("数量"), 45}});
    DBGrid1->bind(dm->ADODS_hysjhz);
    DBGrid2 = new ui::DBGrid(SummaryPage, QStringLiteral("DBGrid2"));
    // Card and name are hidden here because all rows belong to one member, whose name stands in
    // the caption bar above the grid.
    DBGrid2->setColumnLayout({hidden(QStringLiteral("编号")),
                              {QStringLiteral("购买日期"), 65},
                              hidden(QStringLiteral("会员卡号")),
                              hidden(QStringLiteral("会员姓名")),
                              {QStringLiteral("教练姓名"), 60},
                              {QStringLiteral("项目名称"), 60},
                              {QStringLiteral("单价"), 43},
                              {QStringLiteral("数量"), 43},
                              hidden(QStringLiteral("剩余数量")),
                              {QStringLiteral("总金额"), 50},
                              {QStringLiteral("有效日期"), 65},
                              {QStringLiteral("状态"), 50},
                              {QStringLiteral("备注"), 70},
                              {QStringLiteral("操作员"), 60}});
    DBGrid2->bind(dm->ADOQ_hysjmx);
    Panel5 = ui::captionBar(SummaryPage, QStringLiteral("购买消费私教明细"));
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto *split = new QSplitter(Qt::Horizontal, SummaryPage);
    split->addWidget(titled(ui::captionBar(SummaryPage, QStringLiteral("会员私教汇总")), DBGrid1));
    split->addWidget(titled(Panel5, DBGrid2));
    // Pane 1, the member's packages, gets the extra width when the window grows, as it has many
    // more columns than the balances.
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    auto *summaryLay = new QVBoxLayout(SummaryPage);
    summaryLay->addLayout(summaryBar);
    summaryLay->addWidget(split, 1);

    DetailPage = new QWidget;
    Edit2 = ui::edit(DetailPage, QStringLiteral("Edit2"));
    DateEdit1 = ui::dateEdit(DetailPage, QStringLiteral("DateEdit1"));
    DateEdit2 = ui::dateEdit(DetailPage, QStringLiteral("DateEdit2"));
    ComboBox2 = ui::dropDownList(DetailPage, QStringLiteral("ComboBox2"));
    ComboBox5 = ui::dropDownList(DetailPage, QStringLiteral("ComboBox5"));
    BitBtn2 = ui::button(DetailPage, QStringLiteral("BitBtn2"), QStringLiteral("查询"));
    QHBoxLayout *detailBar = filterBar({{u"会员卡号：", Edit2},
                                        {u"查询日期：", DateEdit1},
                                        {u"至", DateEdit2},
                                        {u"教练姓名：", ComboBox2},
                                        {u"项目名称：", ComboBox5}},
                                       BitBtn2);
    DBGrid3 = new ui::DBGrid(DetailPage, QStringLiteral("DBGrid3"));
    // The layout is put together in display order: two hidden columns, five of equal width from
    // the loop, then those with their own widths.
    QVector<ui::ColumnLayout> detail{hidden(QStringLiteral("编号")), hidden(QStringLiteral("剩余数量"))};
    for (const char16_t *c : {u"购买日期", u"会员卡号", u"会员姓名", u"教练姓名", u"项目名称"})
        detail.append({QString::fromUtf16(c), 75});
    detail += {{QStringLiteral("单价"), 65},     {QStringLiteral("数量"), 65},   {QStringLiteral("总金额"), 75},
               {QStringLiteral("有效日期"), 75}, {QStringLiteral("状态"), 65},   {QStringLiteral("备注"), 104},
               {QStringLiteral("操作员"), 75}};
    DBGrid3->setColumnLayout(detail);
    DBGrid3->bind(dm->ADOQ_gmsj);
    auto *detailLay = new QVBoxLayout(DetailPage);
    detailLay->addLayout(detailBar);
    detailLay->addWidget(titled(ui::captionBar(DetailPage, QStringLiteral("会员购买私教明细记录")), DBGrid3), 1);
    PageControl2->addWidget(SummaryPage);
    PageControl2->addWidget(DetailPage);

    auto *tab1 = new QVBoxLayout(TabSheet1);
    tab1->addLayout(tools);
    tab1->addWidget(PageControl2, 1);
    PageControl1->addTab(TabSheet1, QStringLiteral("私教购买"));

    // 私教消费
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    DateEdit3 = ui::dateEdit(TabSheet2, QStringLiteral("DateEdit3"));
    DateEdit4 = ui::dateEdit(TabSheet2, QStringLiteral("DateEdit4"));
    Edit3 = ui::edit(TabSheet2, QStringLiteral("Edit3"));
    ComboBox3 = ui::dropDownList(TabSheet2, QStringLiteral("ComboBox3"));
    ComboBox6 = ui::dropDownList(TabSheet2, QStringLiteral("ComboBox6"));
    BitBtn3 = ui::button(TabSheet2, QStringLiteral("BitBtn3"), QStringLiteral("查询"));
    SpeedButton5 = ui::button(TabSheet2, QStringLiteral("SpeedButton5"), QStringLiteral("增加消费"));
    SpeedButton6 = ui::button(TabSheet2, QStringLiteral("SpeedButton6"), QStringLiteral("打印"));
    SpeedButton7 = ui::button(TabSheet2, QStringLiteral("SpeedButton7"), QStringLiteral("退出"));
    QHBoxLayout *lessonBar = filterBar({{u"消费日期：", DateEdit3},
                                        {u"至", DateEdit4},
                                        {u"会员卡号：", Edit3},
                                        {u"教练姓名：", ComboBox3},
                                        {u"项目名称：", ComboBox6}},
                                       BitBtn3);
    QHBoxLayout *lessonTools = ui::flatButtonBar({SpeedButton5, SpeedButton6, SpeedButton7});
    DBGrid4 = new ui::DBGrid(TabSheet2, QStringLiteral("DBGrid4"));
    QVector<ui::ColumnLayout> lessons{hidden(QStringLiteral("编号"))};
    for (const char16_t *c : {u"消费日期", u"会员卡号", u"会员姓名"}) lessons.append({QString::fromUtf16(c), 85});
    lessons += {{QStringLiteral("消费数量"), 80}, {QStringLiteral("购买单价"), 80}};
    for (const char16_t *c : {u"总金额", u"教练", u"项目名称"}) lessons.append({QString::fromUtf16(c), 85});
    lessons += {{QStringLiteral("备注"), 155}, {QStringLiteral("操作员"), 85}};
    DBGrid4->setColumnLayout(lessons);
    DBGrid4->bind(dm->ADOQ_sjxf);
    auto *tab2 = new QVBoxLayout(TabSheet2);
    tab2->addLayout(lessonBar);
    tab2->addLayout(lessonTools);
    tab2->addWidget(DBGrid4, 1);
    PageControl1->addTab(TabSheet2, QStringLiteral("私教消费"));

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(PageControl1);
    resize(960, 560);

    connect(BitBtn1, &QPushButton::clicked, this, &TsjglForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TsjglForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TsjglForm::BitBtn3Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TsjglForm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TsjglForm::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TsjglForm::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton5, &QPushButton::clicked, this, &TsjglForm::SpeedButton5Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TsjglForm::SpeedButton6Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton8, &QPushButton::clicked, this, &TsjglForm::SpeedButton8Click);
    // One connection serves both choices: the buttons share a parent and exclude each other, so
    // checking RadioButton2 unchecks RadioButton1, and toggled fires for that too.
    connect(RadioButton1, &QRadioButton::toggled, this, &TsjglForm::showPage);
    // The grid's row number is used directly as the row number in the balances dataset, so the
    // grid must show the rows in the dataset's own order.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { showMemberPackages(i.row()); });
}

// The order matters: the date fields are set before openPackages() and openLessons() read them,
// and old filters are dropped before the lists open, so that the lists agree with the reset boxes.
// Coach and item names are read again at each showing, which picks up changes made in between.
void TsjglForm::prepare() {
    const QStringList coaches = coachNames(db());
    const QStringList items = coachingItemNames(db());
    for (QComboBox *c : {ComboBox1, ComboBox2, ComboBox3}) fill(c, kAllCoaches, coaches);
    for (QComboBox *c : {ComboBox4, ComboBox5, ComboBox6}) fill(c, kAllItems, items);
    for (QLineEdit *e : {Edit1, Edit2, Edit3}) e->clear();
    const QDate today = Clock::today();
    // The range starts 30 days back and includes today, which makes 31 days: with today 31 March
    // it runs from 1 March to 31 March.
    for (QDateEdit *from : {DateEdit1, DateEdit3}) ui::setDate(from, today.addDays(-30));
    for (QDateEdit *to : {DateEdit2, DateEdit4}) ui::setDate(to, today);
    RadioButton1->setChecked(true);
    // setChecked() emits toggled only on a change. When the summary was already chosen nothing is
    // signalled, so the page is set here explicitly.
    showPage();
    for (Dataset *ds : {korvtDMForm->ADODS_hysjhz, korvtDMForm->ADOQ_gmsj, korvtDMForm->ADOQ_sjxf}) ds->clearFilter();
    openBalances();
    openPackages();
    openLessons();
    PageControl1->setCurrentWidget(TabSheet1);
}

// Reopening may change which member comes first, so the package grid is loaded again for row 0 and
// does not keep a member who is no longer at the top.
void TsjglForm::openBalances() {
    korvtDMForm->ADODS_hysjhz->open(Dataset::OnDemand);
    showMemberPackages();
}

void TsjglForm::openPackages() { openRange(korvtDMForm->ADOQ_gmsj, DateEdit1, DateEdit2); }

void TsjglForm::openLessons() { openRange(korvtDMForm->ADOQ_sjxf, DateEdit3, DateEdit4); }

// Only the card is passed to the query, not the coach or item of the balance row, so two balance
// rows of the same member ask for the same packages. A closed list or a row out of range, such as
// row 0 of an empty result, gives the plain caption.
void TsjglForm::showMemberPackages(int balanceRow) {
    Dataset *balances = korvtDMForm->ADODS_hysjhz;
    const bool any = balances->isOpen() && balanceRow >= 0 && balanceRow < balances->rowCount();
    const Row *r = any ? &balances->row(balanceRow) : nullptr;
    Panel5->setText(r ? QStringLiteral("（") + r->str(QStringLiteral("会员姓名")) + QStringLiteral("）购买消费私教明细")
                      : QStringLiteral("购买消费私教明细"));
    // Without a row the query still runs, with the dummy card, so the packages of the member shown
    // before do not stay in the grid.
    korvtDMForm->ADOQ_hysjmx->setParam(QStringLiteral("hykh"),
                                       r ? r->str(QStringLiteral("会员卡号")) : DummyCardNumber);
    korvtDMForm->ADOQ_hysjmx->open();
}

void TsjglForm::showPage() { PageControl2->setCurrentWidget(RadioButton1->isChecked() ? SummaryPage : DetailPage); }

// The balances have no date range, so the filter is set on the open list without running the query
// again. The first row can be another member afterwards, hence the reload of the package grid.
void TsjglForm::BitBtn1Click() {
    korvtDMForm->ADODS_hysjhz->setFilter(
        coachingFilter(Edit1->text(), QStringLiteral("教练姓名"), chosen(ComboBox1), chosen(ComboBox4)));
    showMemberPackages();
}

void TsjglForm::BitBtn2Click() {
    // The dates are query parameters and not part of the filter, so a changed date takes effect
    // only through a reopen.
    openPackages();
    korvtDMForm->ADOQ_gmsj->setFilter(
        coachingFilter(Edit2->text(), QStringLiteral("教练姓名"), chosen(ComboBox2), chosen(ComboBox5)));
}

void TsjglForm::BitBtn3Click() {
    openLessons();
    // The coach column is named 教练 in the lesson list but 教练姓名 in the other two, so the name
    // passed here must differ from theirs.
    korvtDMForm->ADOQ_sjxf->setFilter(
        coachingFilter(Edit3->text(), QStringLiteral("教练"), chosen(ComboBox3), chosen(ComboBox6)));
}

// The lesson list is left alone, since buying a package adds no lesson.
void TsjglForm::refreshAfterPurchase() {
    openBalances();
    openPackages();
}

// A lesson lowers what is left of a package, so the balances follow as well as the lesson list.
void TsjglForm::refreshAfterLesson() {
    openBalances();
    openLessons();
}

void TsjglForm::SpeedButton1Click() { openPurchaseFromHub(); }

// Nothing is refreshed here: the lesson window calls refreshAfterLesson() itself once lessons are
// taken, so cancelling it leaves the lists untouched.
void TsjglForm::SpeedButton5Click() { openLessonsFromHub(); }

void TsjglForm::SpeedButton8Click() { showCoachingItems(); }

// Deletes a package from the detail list only, since a balance row is a sum and names no single
// purchase. From the summary the user is warned and taken to the detail page, where he has to pick
// a row and press the button again.
void TsjglForm::SpeedButton2Click() {
    if (RadioButton1->isChecked()) {
        ui::warning(QStringLiteral("请在明细记录中选择要删除的记录！"), this);
        // This unchecks RadioButton1, and its toggled signal brings up the detail page through
        // showPage().
        RadioButton2->setChecked(true);
        return;
    }
    const Row *r = DBGrid3->currentRecord();
    if (!korvtDMForm->ADOQ_gmsj->isOpen() || !r) return;
    // The key and the card are copied out before the deletion, because both are needed afterwards,
    // when the record itself is gone from the list.
    const qint64 id = r->integer(kLessonPackageTable.key);
    const QString card = r->str(QStringLiteral("会员卡号"));
    if (!ui::confirm(QStringLiteral("是否要删除当前记录？"), QStringLiteral("删除"), this)) return;
    deleteLessonPackage(db(), id);
    DBGrid3->reopenAt(kLessonPackageTable.key, id);
    openBalances();
    // The front desk may show the same member; its package grid is refreshed only then, since
    // another member's grid is not affected.
    if (frontDesk().shownCard() == card) frontDesk().refreshGrid(MemberGrid::CoachingPackages);
}

// The radio button decides which list is printed. Only the detail report gets a date range in its
// heading, because the balances are not limited by date.
void TsjglForm::SpeedButton3Click() {
    if (RadioButton1->isChecked()) {
        preview(gmsjhzreportForm->QuickRep1, korvtDMForm->ADODS_hysjhz);
        return;
    }
    gmsjmxreportForm->QRLabel2->setText(QStringLiteral("查询时间：") + rangeText(DateEdit1, DateEdit2));
    gmsjmxreportForm->QRLabel3->setText(printTime());
    preview(gmsjmxreportForm->QuickRep1, korvtDMForm->ADOQ_gmsj);
}

void TsjglForm::SpeedButton6Click() {
    // The labels must be filled before preview(), which lays out the report; the form is kept
    // between prints and would otherwise show the texts of the last one.
    sjxfreportForm->QRLabel2->setText(QStringLiteral("消费时间：") + rangeText(DateEdit3, DateEdit4));
    sjxfreportForm->QRLabel3->setText(printTime());
    preview(sjxfreportForm->QuickRep1, korvtDMForm->ADOQ_sjxf);
}

// Runs however the dialog is left, by an exit button or by closing the window. The datasets belong
// to the shared data module and outlive the hiding, so filters and open results have to be dropped
// here. ADOQ_hysjmx gets no filter in this form and is only closed.
void TsjglForm::hideEvent(QHideEvent *e) {
    TkorvtDMForm *dm = korvtDMForm;
    for (Dataset *ds : {dm->ADOQ_gmsj, dm->ADOQ_sjxf, dm->ADODS_hysjhz}) ds->clearFilter();
    for (Dataset *ds : {dm->ADODS_hysjhz, dm->ADOQ_hysjmx, dm->ADOQ_gmsj, dm->ADOQ_sjxf}) ds->close();
    QDialog::hideEvent(e);
}

void showCoachingHub() {
    // prepare() has to come before exec(), because exec() returns only when the dialog is closed.
    sjglForm->prepare();
    sjglForm->exec();
}

void openCoachingHub() {
    if (CheckPermission(QStringLiteral("私教管理"))) showCoachingHub();
}

}  // namespace yoga
