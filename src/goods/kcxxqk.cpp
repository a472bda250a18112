/*
 * Shows one goods and its stock journal between two days in a modal window. prepare() copies the
 * goods' values into the labels, sets the dates and runs the query; the query button runs it again
 * for other dates. The goods' code is kept in Label7, which BitBtn1Click() reads back as a query
 * parameter, so that label must hold the plain code. Hiding the window closes the dataset.
 */
#include "goods/kcxxqk.h"

#include "data/clock.h"
#include "data/korvtdm.h"
#include "data/money.h"
#include "goods/stockqueries.h"
#include "members/daterange.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TkcxxqkForm *kcxxqkForm = nullptr;

TkcxxqkForm::TkcxxqkForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("kcxxqkForm"));
    setWindowTitle(QStringLiteral("库存详细情况"));
    setModal(true);
    ADOQ_kcmx = korvtDMForm->add(QStringLiteral("ADOQ_kcmx"), sql::kStockJournalOfGoods);

    auto *goods = new QGroupBox(QStringLiteral("商品信息"), this);
    // Addresses of the member pointers, so that the loop can create each label and store it in its
    // member. Entry i belongs to captions[i] and gets the object name Label followed by 7 + i, so
    // both arrays must keep the same order.
    QLabel **values[] = {&Label7, &Label8, &Label9, &Label10};
    const QString captions[] = {QStringLiteral("商品编号："), QStringLiteral("商品名称："), QStringLiteral("商品单位："),
                                QStringLiteral("库存数量：")};
    auto *goodsLay = new QGridLayout(goods);
    // Places two caption and value pairs in each row: i = 3 gives row 3 / 2 = 1 and columns 2 and
    // 3, so Label10 stands at the lower right.
    for (int i = 0; i < 4; ++i) {
        *values[i] = ui::label(goods, QStringLiteral("Label%1").arg(7 + i), QString());
        (*values[i])->setStyleSheet(QStringLiteral("color: blue;"));
        goodsLay->addWidget(new QLabel(captions[i], goods), i / 2, (i % 2) * 2);
        goodsLay->addWidget(*values[i], i / 2, (i % 2) * 2 + 1);
    }
    // The value columns 1 and 3 take the spare width, which keeps the captions next to their
    // values.
    goodsLay->setColumnStretch(1, 1);
    goodsLay->setColumnStretch(3, 1);

    auto *journal = new QGroupBox(QStringLiteral("商品库存明细"), this);
    DateEdit1 = ui::dateEdit(journal, QStringLiteral("DateEdit1"));
    DateEdit2 = ui::dateEdit(journal, QStringLiteral("DateEdit2"));
    BitBtn1 = ui::button(journal, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    auto *range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("查询日期："), journal));
    range->addWidget(DateEdit1);
    range->addWidget(new QLabel(QStringLiteral("至"), journal));
    range->addWidget(DateEdit2);
    range->addWidget(BitBtn1);
    range->addStretch();
    DBGrid1 = new ui::DBGrid(journal, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout({{QStringLiteral("日期"), 80},
                              {QStringLiteral("状态说明"), 110},
                              {QStringLiteral("单价"), 70},
                              {QStringLiteral("数量"), 70},
                              {QStringLiteral("折扣率"), 70},
                              {QStringLiteral("总金额"), 80},
                              {QStringLiteral("操作员"), 80}});
    DBGrid1->bind(ADOQ_kcmx);
    auto *journalLay = new QVBoxLayout(journal);
    journalLay->addLayout(range);
    journalLay->addWidget(DBGrid1);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(goods);
    lay->addWidget(journal, 1);
    resize(640, 480);

    connect(BitBtn1, &QPushButton::clicked, this, &TkcxxqkForm::BitBtn1Click);
}

void TkcxxqkForm::prepare(const Row &goods) {
    Label7->setText(goods.str(QStringLiteral("商品编号")));
    Label8->setText(goods.str(QStringLiteral("商品名称")));
    Label9->setText(goods.str(QStringLiteral("单位")));
    Label10->setText(plainNumber(goods.real(QStringLiteral("库存量"))));
    const QDate today = Clock::today();
    // The range starts on the first of the month: on 17 May it runs from 1 May to 17 May, and on 1
    // May it is that single day. Both ends come from one reading of the clock, so they cannot fall
    // on different sides of midnight.
    ui::setDate(DateEdit1, QDate(today.year(), today.month(), 1));
    ui::setDate(DateEdit2, today);
    // Comes last, because the query reads Label7 and both date boxes.
    BitBtn1Click();
}

void TkcxxqkForm::BitBtn1Click() {
    // a start after the end lists nothing
    Params p = dayRangeParams(ui::dateOf(DateEdit1), ui::dateOf(DateEdit2));
    // The goods' code joins the two days in one list, so setParams() hands over everything the
    // query needs before it is opened.
    p.append({QStringLiteral("spbh"), Label7->text()});
    ADOQ_kcmx->setParams(p);
    ADOQ_kcmx->open(Dataset::OnDemand);  // years of a goods' rows: the first at once
    DBGrid1->applyLayout();
}

void TkcxxqkForm::hideEvent(QHideEvent *e) {
    ADOQ_kcmx->close();
    QDialog::hideEvent(e);
}

}  // namespace yoga
