/*
 * Runs the points exchange from the front desk and the deletion of a saved exchange.
 * ExchangeFromFrontDesk() checks the right and the member, fills the window with prepare() and
 * shows it. The add button picks one of two editors by the goods name; the editors and the delete
 * button change the basket table in the database, and reopenBasket() reads it again for the grid.
 * Saving goes through saveExchange(), and writeBack() carries the outcome to the desk. prepare()
 * must run before each exec(), since hideEvent() closes both datasets.
 */
#include "exchange/dhsp.h"

#include "access/guard.h"
#include "access/session.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "exchange/exchange.h"
#include "exchange/jfdhhj.h"
#include "exchange/zjdhsp.h"
#include "frontdesk/frontdesk.h"
#include "goods/basket.h"
#include "goods/goods.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

// Starts null and is used by ExchangeFromFrontDesk() without a check, so the window has to be
// built before the desk can call it.
TdhspForm *dhspForm = nullptr;

namespace {
// prepare() strips the same 分 when it reads the points back from the label, so the suffix must
// agree in both places.
QString pointsText(qint64 points) { return QString::number(points) + QStringLiteral("分"); }

// Call it only with an outcome that was not refused: a refused one carries an empty card and no
// figures. The panel is touched only while the desk shows the outcome's card; the grid is
// refreshed either way.
void writeBack(const ExchangeOutcome &out) {
    FrontDesk &desk = frontDesk();
    if (out.card == desk.shownCard()) {
        desk.writeBack(PanelField::Points, pointsText(out.points));
        // out.expiry is filled only when the date moved, so an unconditional write would blank the
        // date on the desk.
        if (out.expiryMoved) desk.writeBack(PanelField::Expiry, out.expiry);
    }
    desk.refreshGrid(MemberGrid::Exchanges);
}
}  // namespace

TdhspForm::TdhspForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dhspForm"));
    setWindowTitle(QStringLiteral("兑换商品"));
    setModal(true);
    // The query is only named here; prepare() opens it, so each visit reads the goods and their
    // stock afresh.
    ADODS_kdhsp = korvtDMForm->add(QStringLiteral("ADODS_kdhsp"), sql::kExchangeableGoods);

    auto *member = new QGridLayout;
    Label6 = ui::label(this, QStringLiteral("Label6"), QString());
    Label7 = ui::label(this, QStringLiteral("Label7"), QString());
    Label8 = ui::label(this, QStringLiteral("Label8"), QString());
    Label9 = ui::label(this, QStringLiteral("Label9"), QString());
    member->addWidget(new QLabel(QStringLiteral("会员卡号："), this), 0, 0);
    member->addWidget(Label6, 0, 1);
    member->addWidget(new QLabel(QStringLiteral("会员姓名："), this), 0, 2);
    member->addWidget(Label7, 0, 3);
    member->addWidget(new QLabel(QStringLiteral("会员积分："), this), 1, 0);
    member->addWidget(Label8, 1, 1);
    member->addWidget(new QLabel(QStringLiteral("会员类型："), this), 1, 2);
    member->addWidget(Label9, 1, 3);
    member->setColumnStretch(1, 1);
    member->setColumnStretch(3, 1);

    auto *goods = new QGroupBox(QStringLiteral("商品信息"), this);
    Edit1 = ui::edit(goods, QStringLiteral("Edit1"));
    DBGrid1 = new ui::DBGrid(goods, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout({{QStringLiteral("商品编号"), 60},
                              {QStringLiteral("商品名称"), 80},
                              {QStringLiteral("兑换积分"), 60},
                              {QStringLiteral("库存量"), 60}});
    DBGrid1->bind(ADODS_kdhsp);
    BitBtn1 = ui::button(goods, QStringLiteral("BitBtn1"), QStringLiteral("增加"));
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("商品编号或名称："), goods));
    search->addWidget(Edit1);
    auto *goodsLay = new QVBoxLayout(goods);
    goodsLay->addLayout(search);
    goodsLay->addWidget(DBGrid1);
    goodsLay->addLayout(ui::buttonRow({BitBtn1}));

    auto *basket = new QGroupBox(QStringLiteral("兑换的商品"), this);
    DBGrid2 = new ui::DBGrid(basket, QStringLiteral("DBGrid2"));
    DBGrid2->setColumnLayout({{QStringLiteral("序号"), 0, true},
                              {QStringLiteral("商品编号"), 0, true},
                              {QStringLiteral("商品名称"), 80},
                              {QStringLiteral("数量"), 50},
                              {QStringLiteral("兑换积分"), 60},
                              {QStringLiteral("备注"), 120}});
    DBGrid2->bind(korvtDMForm->ADODS_tmpdhsp);
    BitBtn2 = ui::button(basket, QStringLiteral("BitBtn2"), QStringLiteral("删除"));
    auto *basketLay = new QVBoxLayout(basket);
    basketLay->addWidget(DBGrid2);
    basketLay->addLayout(ui::buttonRow({BitBtn2}));

    auto *lists = new QHBoxLayout;
    lists->addWidget(goods, 1);
    lists->addWidget(basket, 1);
    BitBtn3 = ui::button(this, QStringLiteral("BitBtn3"), QStringLiteral("保存"));
    BitBtn4 = ui::button(this, QStringLiteral("BitBtn4"), QStringLiteral("退出"));
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(member);
    lay->addLayout(lists, 1);
    lay->addLayout(ui::buttonRow({BitBtn3, BitBtn4}));
    resize(820, 460);

    connect(Edit1, &QLineEdit::textChanged, this, &TdhspForm::Edit1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TdhspForm::BitBtn1Click);
    connect(DBGrid1, &ui::DBGrid::recordDoubleClicked, this, &TdhspForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TdhspForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TdhspForm::BitBtn3Click);
    // Leaving this way keeps the lines in the basket table; the next prepare() removes them.
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
}

void TdhspForm::prepare() {
    const FrontDesk &desk = frontDesk();
    Label6->setText(desk.shownCard());
    Label7->setText(desk.shown(PanelField::Name));
    // The text is turned back into a number for MemberPoints below: "350分" becomes 350, and a text
    // that is no number gives 0.
    Label8->setText(desk.shown(PanelField::Points));
    Label9->setText(desk.shown(PanelField::Type));
    ADODS_kdhsp->clearFilter();
    ADODS_kdhsp->open();
    DBGrid1->applyLayout();
    // Must come before the reload and before any save: lines left from an earlier visit would
    // otherwise be charged to this member.
    clearBasket(korvtDMForm->mainADOC, Basket::Exchange);
    reopenBasket(-1);
    Edit1->clear();
    OpenDate = desk.shown(PanelField::Opened);
    ExpiryDate = desk.shown(PanelField::Expiry);
    // what the label shows; the save reads the stored points
    MemberPoints = Label8->text().chopped(Label8->text().endsWith(QStringLiteral("分")) ? 1 : 0).toLongLong();
}

// Reads the basket table again and marks the row at select; -1 asks for no selection. An index
// past the end falls back to the last row: 2 with two rows left gives 1.
void TdhspForm::reopenBasket(int select) {
    Dataset *basket = korvtDMForm->ADODS_tmpdhsp;
    basket->open();
    DBGrid2->applyLayout();
    if (select >= 0 && basket->rowCount() > 0) DBGrid2->selectRecord(std::min(select, basket->rowCount() - 1));
}

void TdhspForm::Edit1Change() {
    // The old filter goes first, so an emptied search box shows the whole list again.
    ADODS_kdhsp->clearFilter();
    const QString text = Edit1->text().trimmed();
    if (!text.isEmpty()) ADODS_kdhsp->setFilter(goodsSearch(text));
}

void TdhspForm::BitBtn1Click() {
    const Row *goods = DBGrid1->currentRecord();
    if (!ADODS_kdhsp->isOpen() || !goods) return;
    QDialog *editor = nullptr;
    // The built-in goods is recognised by its name alone. It is bought by an amount of points,
    // ordinary goods by a quantity, hence the two editors.
    if (goods->str(QStringLiteral("商品名称")) != kBuiltInGoodsName) {
        zjdhspForm->prepare(*goods);
        editor = zjdhspForm;
    } else {
        if (ui::refuse(membershipExchangeRefusal(OpenDate, ExpiryDate), this)) return;
        // The points passed are the full figure, not lowered by lines already in the basket;
        // saveExchange() checks the sum. The rate is read anew at each opening.
        jfdhhjForm->prepare(MemberPoints, ExpiryDate, membershipRate(korvtDMForm->mainADOC));
        editor = jfdhhjForm;
    }
    // The row count is taken before the reload, so it is the index of the line just appended: with
    // two old rows, index 2 is the third.
    if (editor->exec() == QDialog::Accepted) reopenBasket(korvtDMForm->ADODS_tmpdhsp->rowCount());
}

void TdhspForm::BitBtn2Click() {
    if (!korvtDMForm->ADODS_tmpdhsp->isOpen() || !DBGrid2->currentRecord()) return;
    // The line is deleted by its position in the grid, so the grid must still show the basket in
    // the order deleteBasketLine() counts in.
    const int at = DBGrid2->currentRecordIndex();
    if (!ui::confirm(QStringLiteral("是否要删除当前记录？"), QStringLiteral("删除"), this)) return;
    deleteBasketLine(korvtDMForm->mainADOC, Basket::Exchange, at);
    // The same index now marks the line that moved up, or the last one if the end was deleted.
    reopenBasket(at);
}

void TdhspForm::BitBtn3Click() {
    const ExchangeOutcome out =
        saveExchange(korvtDMForm->mainADOC, Label6->text(), Label7->text(), Clock::today(), OperatorName());
    // A refusal leaves the window open with its basket, so the operator can remove lines and save
    // again.
    if (ui::refuse(out.refusal, this)) return;
    writeBack(out);
    accept();
}

// Runs however the window is left, by saving, by the exit button or by closing it, so the datasets
// are closed in one place.
void TdhspForm::hideEvent(QHideEvent *e) {
    ADODS_kdhsp->clearFilter();
    ADODS_kdhsp->close();
    korvtDMForm->ADODS_tmpdhsp->close();
    QDialog::hideEvent(e);
}

void ExchangeFromFrontDesk() {
    FrontDesk &desk = frontDesk();
    // The right is checked before the member, so an operator without it is not asked for a card
    // first.
    if (!CheckPermission(QStringLiteral("增加兑换商品"), desk.window())) return;
    if (!desk.requireMember()) return;
    dhspForm->prepare();
    dhspForm->exec();
}

void DeleteExchangeFromFrontDesk() {
    FrontDesk &desk = frontDesk();
    if (!CheckPermission(QStringLiteral("删除兑换商品"), desk.window())) return;
    const Row *row = desk.currentRecord(MemberGrid::Exchanges);
    if (!row) return;
    // The key is copied before the question is shown, so the deletion does not rely on the row
    // pointer afterwards.
    const qint64 id = row->integer(QStringLiteral("编号"));
    if (!ui::confirm(QStringLiteral("是否要删除当前记录？"), QStringLiteral("删除"), desk.window())) return;
    const ExchangeOutcome out = deleteExchange(korvtDMForm->mainADOC, id, Clock::today(), OperatorName());
    if (ui::refuse(out.refusal, desk.window())) return;
    writeBack(out);
}

}  // namespace yoga
