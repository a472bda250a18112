/*
 * Runs the business report window: the operator picks a period, the three lists and the totals are
 * loaded for it, and the page in front can be previewed for printing. openBusinessReport() checks
 * the right and calls showBusinessReport(), which resets the form with prepare() and then blocks
 * in exec(). BitBtn1Click() turns the chosen period into one range and feeds it to openLists() and
 * to the totals. The lists are datasets of the shared korvtDMForm, not of this form, so they are
 * reopened for each query and closed again in done().
 */
#include "statistics/yybb.h"

#include "access/guard.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "data/money.h"
#include "members/daterange.h"
#include "members/hycz.h"
#include "members/hyczreport.h"
#include "statistics/gmsjqkreport.h"
#include "statistics/hyxfqkreport.h"
#include "statistics/rangelist.h"
#include "statistics/zhqkreport.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace yoga {

TyybbForm *yybbForm = nullptr;

namespace {
// The two placeholders stand in the value labels from prepare() until the first successful 统计
// replaces them.
const QString kAmountPlaceholder = QStringLiteral("金额合计：");
const QString kCountPlaceholder = QStringLiteral("数量合计：");

QString times(qint64 n) { return QString::number(n) + QStringLiteral("次"); }
}  // namespace

TyybbForm::TyybbForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("yybbForm"));
    setWindowTitle(QStringLiteral("营业报表"));
    setModal(true);
    // The data module must exist before this form is constructed, since the grids are bound to its
    // datasets below.
    TkorvtDMForm *dm = korvtDMForm;

    RadioButton1 = new QRadioButton(QStringLiteral("当天营业"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("当月营业"), this);
    RadioButton3 = new QRadioButton(QStringLiteral("自定义查询"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    DateEdit1 = ui::dateEdit(this, QStringLiteral("DateEdit1"));
    DateEdit2 = ui::dateEdit(this, QStringLiteral("DateEdit2"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("统计"));
    auto *top = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(RadioButton1), static_cast<QWidget *>(RadioButton2),
                       static_cast<QWidget *>(RadioButton3)})
        top->addWidget(w);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("查询日期："), this));
    top->addWidget(DateEdit1);
    top->addWidget(new QLabel(QStringLiteral("至"), this));
    top->addWidget(DateEdit2);
    top->addWidget(BitBtn1);
    top->addStretch();

    SpeedButton1 = ui::button(this, QStringLiteral("SpeedButton1"), QStringLiteral("打印"));
    SpeedButton3 = ui::button(this, QStringLiteral("SpeedButton3"), QStringLiteral("退出"));
    QHBoxLayout *tools = ui::flatButtonBar({SpeedButton1, SpeedButton3});

    // A column the layout does not name stays visible in the grid, so a column to be kept off the
    // screen has to be listed with the hidden flag. Its width of 0 is not applied.
    const auto hidden = [](const QString &c) { return ui::ColumnLayout{c, 0, true}; };
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Putting the content into the page's layout moves it from the dialog to the page, and the tab
    // widget takes over the page. Tabs appear in the order of these calls.
    const auto page = [this](const QString &name, const QString &caption, QWidget *content) {
        auto *w = new QWidget;
        w->setObjectName(name);
        auto *lay = new QVBoxLayout(w);
        lay->addWidget(content);
        PageControl1->addTab(w, caption);
        return w;
    };

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    layOutPaymentGrid(DBGrid1);
    TabSheet1 = page(QStringLiteral("TabSheet1"), QStringLiteral("会员交费情况"), DBGrid1);

    DBGrid2 = new ui::DBGrid(this, QStringLiteral("DBGrid2"));
    QVector<ui::ColumnLayout> sales{{QStringLiteral("消费日期"), 130}};
    for (const char16_t *c : {u"会员卡号", u"会员姓名", u"消费总额", u"操作员", u"付款方式"})
        sales.append({QString::fromUtf16(c), 100});
    sales.append({QStringLiteral("备注"), 160});
    DBGrid2->setColumnLayout(sales);
    DBGrid2->bind(dm->ADOQ_hyxfqk);
    TabSheet2 = page(QStringLiteral("TabSheet2"), QStringLiteral("会员消费情况"), DBGrid2);

    DBGrid3 = new ui::DBGrid(this, QStringLiteral("DBGrid3"));
    // The row number and the remaining quantity are in the dataset but not shown, so both get a
    // hidden entry.
    QVector<ui::ColumnLayout> lessons{hidden(QStringLiteral("编号"))};
    for (const char16_t *c : {u"购买日期", u"会员卡号", u"会员姓名", u"教练姓名", u"项目名称"})
        lessons.append({QString::fromUtf16(c), 70});
    lessons += {{QStringLiteral("单价"), 60},   {QStringLiteral("数量"), 60},     hidden(QStringLiteral("剩余数量")),
                {QStringLiteral("总金额"), 70}, {QStringLiteral("有效日期"), 70}, {QStringLiteral("状态"), 70},
                {QStringLiteral("备注"), 120},  {QStringLiteral("操作员"), 70}};
    DBGrid3->setColumnLayout(lessons);
    DBGrid3->bind(dm->ADOQ_gmsjqk);
    TabSheet3 = page(QStringLiteral("TabSheet3"), QStringLiteral("购买私教情况"), DBGrid3);

    // 综合情况: each value after its caption, the groups in two columns
    auto *totals = new QWidget;
    auto *grid = new QGridLayout(totals);
    // Makes an empty value label whose object name equals its member's name. It starts as a child
    // of the totals page; group() later moves it into its box.
    const auto value = [totals](const char *name) {
        auto *l = new QLabel(totals);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(140);
        return l;
    };
    Label19 = value("Label19");
    Label19->setStyleSheet(QStringLiteral("color: green"));
    Label20 = value("Label20"), Label21 = value("Label21"), Label36 = value("Label36"), Label37 = value("Label37");
    Label22 = value("Label22"), Label23 = value("Label23"), Label24 = value("Label24"), Label25 = value("Label25");
    Label26 = value("Label26"), Label27 = value("Label27"), Label28 = value("Label28");
    Label38 = value("Label38"), Label39 = value("Label39"), Label40 = value("Label40");
    Label29 = value("Label29");
    // Builds a titled box with one row per pair, the caption right-aligned in column 0 and the
    // value in column 1. Column 1 takes the spare width, so long amounts have room.
    const auto group = [totals](const QString &caption, std::initializer_list<std::pair<const char16_t *, QLabel *>> rows) {
        auto *box = new QGroupBox(caption, totals);
        auto *form = new QGridLayout(box);
        int r = 0;
        for (const auto &[text, label] : rows) {
            form->addWidget(new QLabel(QString::fromUtf16(text), box), r, 0, Qt::AlignRight);
            form->addWidget(label, r++, 1);
        }
        form->setColumnStretch(1, 1);
        return box;
    };
    auto *range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("查询日期："), totals));
    range->addWidget(Label19, 1);
    grid->addLayout(range, 0, 0, 1, 2);
    grid->addWidget(group(QStringLiteral("会员交费情况"),
                          {{u"开户收费：", Label20}, {u"续会籍收费：", Label21}, {u"储值卡交费：", Label36},
                           {u"储值优惠：", Label37}}),
                    1, 0);
    grid->addWidget(group(QStringLiteral("会员消费情况"),
                          {{u"储值卡消费：", Label22}, {u"现金消费：", Label23}, {u"信用卡消费：", Label24},
                           {u"消费合计：", Label25}}),
                    1, 1);
    grid->addWidget(group(QStringLiteral("购买私教情况"),
                          {{u"购买数量：", Label26}, {u"赠送数量：", Label27}, {u"金额合计：", Label28}}),
                    2, 0);
    grid->addWidget(group(QStringLiteral("衣柜出租情况"),
                          {{u"租金合计：", Label38}, {u"押金合计：", Label39}, {u"金额合计：", Label40}}),
                    2, 1);
    QGroupBox *finance = group(QStringLiteral("综合财务情况"), {{u"现金收入：", Label29}});
    auto *note = new QLabel(QStringLiteral("现金收入是指该时间段内收入现金的合计，包括开户收费+续会籍收费+储值卡充值+"
                                           "现金消费+购买私教+衣柜租金+衣柜押金"),
                            finance);
    note->setStyleSheet(QStringLiteral("color: red"));
    note->setWordWrap(true);
    // The cast holds because group() gives its box a QGridLayout. The single 现金收入 row occupies row
    // 0, so the note goes to row 1 and spans both columns.
    static_cast<QGridLayout *>(finance->layout())->addWidget(note, 1, 0, 1, 2);
    grid->addWidget(finance, 3, 0, 1, 2);
    // The empty row 4 takes the spare height, which keeps the boxes together at the top.
    grid->setRowStretch(4, 1);
    TabSheet4 = page(QStringLiteral("TabSheet4"), QStringLiteral("综合情况"), totals);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(tools);
    lay->addWidget(PageControl1, 1);
    resize(960, 560);

    connect(BitBtn1, &QPushButton::clicked, this, &TyybbForm::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TyybbForm::SpeedButton1Click);
    // Leaving through reject() ends in done(), where the lists are closed.
    connect(SpeedButton3, &QPushButton::clicked, this, &QDialog::reject);
    // One change of choice emits toggled() twice, from the button switched off and from the one
    // switched on. periodChosen() reads the buttons' state rather than the signal's argument, so
    // the repeat does no harm.
    for (QRadioButton *b : {RadioButton1, RadioButton2, RadioButton3})
        connect(b, &QRadioButton::toggled, this, &TyybbForm::periodChosen);
}

// Today is the answer when neither of the other two buttons is checked, which also covers a form
// on which nothing has been chosen yet.
BusinessPeriod TyybbForm::period() const {
    if (RadioButton2->isChecked()) return BusinessPeriod::Month;
    if (RadioButton3->isChecked()) return BusinessPeriod::Custom;
    return BusinessPeriod::Today;
}

// Both edits are read for every period, even while they are disabled; the period passed along
// tells businessRange() which case applies.
DayRange TyybbForm::range() const {
    return businessRange(period(), Clock::today(), ui::dateOf(DateEdit1), ui::dateOf(DateEdit2));
}

// The dates can be edited for 自定义查询 only; for the other two periods the edits keep their values
// but are greyed out.
void TyybbForm::periodChosen() {
    const bool custom = RadioButton3->isChecked();
    DateEdit1->setEnabled(custom);
    DateEdit2->setEnabled(custom);
}

// The form is reused for each showing, so everything a previous session left behind is reset here
// before exec().
void TyybbForm::prepare() {
    RadioButton1->setChecked(true);
    ui::setDate(DateEdit1, Clock::today());
    ui::setDate(DateEdit2, Clock::today());
    // setChecked() emits toggled() only when the state changes, so the date edits are brought into
    // line by a direct call.
    periodChosen();
    Label19->setText(QStringLiteral("查询日期："));
    for (QLabel *l : {Label20, Label21, Label22, Label23, Label24, Label25, Label28, Label29, Label38, Label39, Label40})
        l->setText(kAmountPlaceholder);
    for (QLabel *l : {Label26, Label27, Label36, Label37}) l->setText(kCountPlaceholder);
    // The lists of a moment before the club's data: empty, with their columns.
    const QDateTime none(QDate(2010, 1, 1), QTime(0, 0));
    openLists({{QStringLiteral("rq1"), none}, {QStringLiteral("rq2"), none}});
    PageControl1->setCurrentWidget(TabSheet4);
}

// Reopens the three lists with the same parameters, so they cover one and the same range. Each is
// closed first, and its filter is dropped because one left from earlier use would narrow the new
// result.
void TyybbForm::openLists(const Params &rq) {
    TkorvtDMForm *dm = korvtDMForm;
    for (Dataset *ds : {dm->ADOQ_hycz, dm->ADOQ_hyxfqk, dm->ADOQ_gmsjqk}) {
        ds->close();
        ds->clearFilter();
        ds->setParams(rq);
        // Rows are fetched as they are needed rather than all at once; code that needs the whole
        // list must fetch the rest first, as the printing does.
        ds->open(Dataset::OnDemand);
    }
}

void TyybbForm::BitBtn1Click() {
    // Period and range are taken once and used for the check, the lists, the totals and the
    // caption, so these agree with each other even if midnight passes during the query.
    const BusinessPeriod p = period();
    const DayRange r = range();
    // A refused range leaves before anything is touched: the lists and figures of the previous
    // query stay on screen.
    if (ui::refuse(businessRangeRefusal(p, r), this)) return;
    openLists(dayRangeParams(r.from, r.to));
    // The totals are computed from the connection and the range, not by adding up the lists, so
    // rows not yet fetched into a grid make no difference to them.
    const BusinessTotals t = businessTotals(korvtDMForm->mainADOC, r);
    Label19->setText(businessRangeText(p, r));
    Label20->setText(moneyLabel(t.opening));
    Label21->setText(moneyLabel(t.renewal));
    Label36->setText(moneyLabel(t.topUp));
    Label37->setText(moneyLabel(t.discount));
    Label22->setText(moneyLabel(t.cardSales));
    Label23->setText(moneyLabel(t.cashSales));
    Label24->setText(moneyLabel(t.creditSales));
    Label25->setText(moneyLabel(t.salesTotal()));
    Label26->setText(times(t.lessonsBought));
    Label27->setText(times(t.lessonsGiven));
    Label28->setText(moneyLabel(t.lessonAmount));
    Label38->setText(moneyLabel(t.rents));
    Label39->setText(moneyLabel(t.deposits));
    Label40->setText(moneyLabel(t.lockerTotal()));
    Label29->setText(moneyLabel(t.cashIncome()));
}

// Chooses the report by the page in front. The last branch serves the totals page, whose report
// takes its values from the labels and needs no dataset.
void TyybbForm::SpeedButton1Click() {
    const QString rangeText = businessRangeText(period(), range());
    QWidget *front = PageControl1->currentWidget();
    TkorvtDMForm *dm = korvtDMForm;
    if (front == TabSheet1) {
        // The list was opened on demand, so the rows not yet scrolled to are fetched before the
        // report is previewed.
        dm->ADOQ_hycz->fetchAll();
        PreviewPaymentStatistics(rangeText);
    } else if (front == TabSheet2) {
        hyxfqkreportForm->QRLabel2->setText(QStringLiteral("统计日期：") + rangeText);
        hyxfqkreportForm->QRLabel3->setText(printTimeText());
        previewWhole(hyxfqkreportForm->QuickRep1, dm->ADOQ_hyxfqk);
    } else if (front == TabSheet3) {
        gmsjqkreportForm->QRLabel2->setText(QStringLiteral("统计日期：") + rangeText);
        gmsjqkreportForm->QRLabel3->setText(printTimeText());
        previewWhole(gmsjqkreportForm->QuickRep1, dm->ADOQ_gmsjqk);
    } else {
        zhqkreportForm->QRLabel24->setText(rangeText);
        QStringList values;
        // The order must match the captions of the report, which assigns the texts by position:
        // Label36 comes third and lands in QRLabel27, the line 储值卡交费, and Label29 comes fifteenth
        // and lands in QRLabel39. The texts are copied as displayed, so placeholders are printed
        // if no query has been run.
        for (QLabel *l : {Label20, Label21, Label36, Label37, Label22, Label23, Label24, Label25, Label26, Label27,
                          Label28, Label38, Label39, Label40, Label29})
            values << l->text();
        zhqkreportForm->setValues(values);
        zhqkreportForm->QRLabel40->setText(Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        zhqkreportForm->QuickRep1->Preview();
    }
}

// Closing by 退出, Escape or the window's frame passes through here, so the shared datasets do not
// stay open after the window has gone.
void TyybbForm::done(int r) {
    TkorvtDMForm *dm = korvtDMForm;
    for (Dataset *ds : {dm->ADOQ_hycz, dm->ADOQ_hyxfqk, dm->ADOQ_gmsjqk}) ds->close();
    QDialog::done(r);
}

// Does not check the right itself; callers that need the check go through openBusinessReport().
// The form must have been created already.
void showBusinessReport() {
    yybbForm->prepare();
    yybbForm->exec();
}

void openBusinessReport() {
    if (CheckPermission(QStringLiteral("营业报表"))) showBusinessReport();
}

}  // namespace yoga
