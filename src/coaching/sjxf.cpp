/*
 * Takes lessons from one package of one member, in a single dialog reused by two openers. Each
 * opener resets the inputs, sets the member, loads his packages and records itself in CallerMode,
 * which later decides what is refreshed. The package chosen is held in PurchaseId and not read
 * from the grid, so choosePackage() and showPackages() must keep it in step with the labels.
 * Confirming gathers the fields in input(), hands them to takeLessons() and closes the dialog only
 * if that is not refused.
 */
#include "coaching/sjxf.h"

#include "access/session.h"
#include "coaching/sjgl.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "frontdesk/frontdesk.h"
#include "frontdesk/xzjsr.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace yoga {

TsjxfForm *sjxfForm = nullptr;

namespace {
Db &db() { return korvtDMForm->mainADOC; }
}  // namespace

TsjxfForm::TsjxfForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sjxfForm"));
    setWindowTitle(QStringLiteral("私教消费"));
    setModal(true);
    QGroupBox *memberGroup = member.build(this, QStringLiteral("SpeedButton1"));
    // These pointers are copies of the ones in member, so build() has to run first; copied earlier
    // they would be null.
    Edit1 = member.Edit1;
    SpeedButton1 = member.picker;
    Label12 = member.Label12, Label13 = member.Label13, Label14 = member.Label14;
    Label15 = member.Label15, Label16 = member.Label16;

    auto *lesson = new QGroupBox(QStringLiteral("消费信息"), this);
    Label11 = ui::label(lesson, QStringLiteral("Label11"), QString());
    Label18 = ui::label(lesson, QStringLiteral("Label18"), QString());
    Label19 = ui::label(lesson, QStringLiteral("Label19"), QString());
    for (QLabel *l : {Label11, Label18, Label19}) l->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
    Edit2 = ui::edit(lesson, QStringLiteral("Edit2"));
    ui::makeCountField(Edit2);
    DateEdit1 = ui::dateEdit(lesson, QStringLiteral("DateEdit1"));
    Edit3 = ui::edit(lesson, QStringLiteral("Edit3"));
    auto *grid = new QGridLayout(lesson);
    ui::addRow(grid, QStringLiteral("教练姓名："), Label11);
    ui::addRow(grid, QStringLiteral("项目名称："), Label18);
    ui::addRow(grid, QStringLiteral("剩余数量："), Label19);
    ui::addRow(grid, QStringLiteral("消费数量："), Edit2);
    ui::addRow(grid, QStringLiteral("消费日期："), DateEdit1);
    ui::addRow(grid, QStringLiteral("备注信息："), Edit3);

    QLabel *caption = ui::captionBar(this, QStringLiteral("会员购买消费私教明细"));
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    const auto hidden = [](const QString &c) { return ui::ColumnLayout{c, 0, true}; };
    DBGrid1->setColumnLayout({{QStringLiteral("购买日期"), 65},
                              {QStringLiteral("私教姓名"), 60},
                              {QStringLiteral("项目名称"), 60},
                              {QStringLiteral("剩余数量"), 55},
                              {QStringLiteral("有效日期"), 65},
                              {QStringLiteral("状态"), 40},
                              {QStringLiteral("备注"), 65},
                              {QStringLiteral("操作员"), 60},
                              hidden(QStringLiteral("编号")),
                              hidden(QStringLiteral("单价"))});
    DBGrid1->bind(korvtDMForm->ADOQ_gmmx);

    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *left = new QVBoxLayout;
    left->addWidget(memberGroup);
    left->addWidget(lesson);
    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(caption);
    right->addWidget(DBGrid1, 1);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right, 1);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(840, 430);

    connect(SpeedButton1, &QToolButton::clicked, this, &TsjxfForm::SpeedButton1Click);
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { choosePackage(i.row()); });
    connect(BitBtn1, &QPushButton::clicked, this, &TsjxfForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

void TsjxfForm::prepare() {
    Edit2->setText(QStringLiteral("1"));
    Edit3->clear();
    ui::setDate(DateEdit1, Clock::today());
}

// Loads the packages of a card and chooses the first one. Resetting PurchaseId before the query
// keeps the previous member's package from being charged when the new member has none.
void TsjxfForm::showPackages(const QString &card) {
    // The empty choice first: a member without packages has none.
    Label11->setText(QStringLiteral("教练姓名："));
    Label18->setText(QStringLiteral("项目名称："));
    Label19->setText(QStringLiteral("0"));
    PurchaseId = 0;
    UnitPrice = 0;
    korvtDMForm->ADOQ_gmmx->setParam(QStringLiteral("hykh"), card);
    korvtDMForm->ADOQ_gmmx->open();
    DBGrid1->applyLayout();
    if (!korvtDMForm->ADOQ_gmmx->empty()) choosePackage(0);
}

// A row outside the open result is ignored and the earlier choice stands. Otherwise labels,
// PurchaseId and UnitPrice are taken from the same row, so what is shown is what will be charged.
void TsjxfForm::choosePackage(int row) {
    Dataset *ds = korvtDMForm->ADOQ_gmmx;
    if (!ds->isOpen() || row < 0 || row >= ds->rowCount()) return;
    const Row &r = ds->row(row);
    Label11->setText(r.str(QStringLiteral("私教姓名")));
    Label18->setText(r.str(QStringLiteral("项目名称")));
    Label19->setText(QString::number(r.integer(QStringLiteral("剩余数量"))));
    PurchaseId = r.integer(QStringLiteral("编号"));
    UnitPrice = r.real(QStringLiteral("单价"));
    // The openers and the picker get here without a click, so the grid's selection has to be moved
    // to the row by code.
    DBGrid1->selectRecord(row);
}

void TsjxfForm::prepareFromFrontDesk() {
    prepare();
    // The member must be filled in before the next line, as member.card() reads the card field.
    member.fillFromDesk(db());
    showPackages(member.card());
    CallerMode = FromFrontDesk;
    SpeedButton1->hide();
}

void TsjxfForm::prepareFromHub() {
    prepare();
    member.clear();
    // The dummy card stands for "no member yet": the query is run anew, so packages from the last
    // showing do not remain.
    showPackages(DummyCardNumber);
    CallerMode = FromHub;
    SpeedButton1->show();
}

bool TsjxfForm::fillFromPicker(const QString &card) {
    // On failure the member and packages shown before stay as they are, still matching each other.
    if (!member.fillFromCard(db(), card)) return false;
    showPackages(member.card());
    return true;
}

void TsjxfForm::SpeedButton1Click() {
    if (xzjsrForm->pick(TxzjsrForm::CoachingLessonCaller)) fillFromPicker(xzjsrForm->chosenCard());
}

// Card and number are passed as typed text and not checked here. packageId is 0 when no package is
// chosen, a case left to takeLessons() along with the rest.
LessonInput TsjxfForm::input() const {
    LessonInput in;
    in.card = Edit1->text();
    in.number = Edit2->text();
    in.packageId = PurchaseId;
    in.taken = ui::dateOf(DateEdit1);
    in.remark = Edit3->text();
    in.operatorName = OperatorName();
    in.today = Clock::today();
    return in;
}

void TsjxfForm::BitBtn1Click() {
    const LessonOutcome out = takeLessons(db(), input());
    // A refusal leaves the dialog open with its entries, so the user can correct them, and nothing
    // is refreshed.
    if (ui::refuse(out.refusal, this)) return;
    const QString card = member.card();
    FrontDesk &desk = frontDesk();
    if (CallerMode == FromHub) sjglForm->refreshAfterLesson();
    // From the desk its two grids follow; from the hub only when it shows him.
    if (CallerMode == FromFrontDesk || desk.shownCard() == card) {
        desk.refreshGrid(MemberGrid::CoachingPackages);
        desk.refreshGrid(MemberGrid::Lessons);
    }
    accept();
}

void TsjxfForm::hideEvent(QHideEvent *e) {
    // The dataset is shared and outlives the dialog's hiding; showPackages() opens it again for
    // the next member.
    korvtDMForm->ADOQ_gmmx->close();
    QDialog::hideEvent(e);
}

void OpenLessonsFromFrontDesk() {
    // Without a member at the desk there is no card to load packages for, so the dialog is not
    // even prepared.
    if (!frontDesk().requireMember()) return;
    sjxfForm->prepareFromFrontDesk();
    sjxfForm->exec();
}

void openLessonsFromHub() {
    sjxfForm->prepareFromHub();
    sjxfForm->exec();
}

}  // namespace yoga
