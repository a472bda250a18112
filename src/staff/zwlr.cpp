/*
 * Shows the job titles in a modal list where they can be added, deleted or chosen for the employee
 * editor. showList opens the dataset, the buttons change the table and reload the grid, and done
 * closes the dataset again. A new title is typed in the second dialog, whose addTitle returns the
 * id it saved. A choice goes to yglrForm as the whole list plus the selected title, so additions
 * and deletions made here arrive with it.
 */
#include "staff/zwlr.h"

#include "data/korvtdm.h"
#include "staff/staff.h"
#include "staff/yglr.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TzwlrForm *zwlrForm = nullptr;
TzwlrsForm *zwlrsForm = nullptr;

namespace {
Db &db() { return korvtDMForm->mainADOC; }
const QString kTitleColumn = QStringLiteral("职务名称");
}  // namespace

TzwlrForm::TzwlrForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("zwlrForm"));
    setWindowTitle(QStringLiteral("职务"));
    setModal(true);
    ADODS_zw = korvtDMForm->add(QStringLiteral("ADODS_zw"), QStringLiteral("select * from [职务] order by [编号]"));
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    // The id column is laid out with width 0 but has to stay in the statement: deleting reads it
    // from the current row.
    DBGrid1->setColumnLayout({{QStringLiteral("编号"), 0, true}, {kTitleColumn, 226}});
    DBGrid1->bind(ADODS_zw);
    SpeedButton1 = ui::button(this, QStringLiteral("SpeedButton1"), QStringLiteral("增加"));
    SpeedButton2 = ui::button(this, QStringLiteral("SpeedButton2"), QStringLiteral("删除"));
    SpeedButton3 = ui::button(this, QStringLiteral("SpeedButton3"), QStringLiteral("确定"));
    SpeedButton4 = ui::button(this, QStringLiteral("SpeedButton4"), QStringLiteral("退出"));
    QHBoxLayout *buttons = ui::flatButtonBar({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4});
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(buttons);
    lay->addWidget(DBGrid1, 1);
    resize(300, 320);

    connect(SpeedButton1, &QPushButton::clicked, this, &TzwlrForm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TzwlrForm::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TzwlrForm::SpeedButton3Click);
    connect(DBGrid1, &ui::DBGrid::recordDoubleClicked, this, &TzwlrForm::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &QDialog::reject);
}

void TzwlrForm::showList() {
    ADODS_zw->open();
    DBGrid1->applyLayout();
    // exec returns once the dialog is closed, and by then done has closed the dataset.
    exec();
}

void TzwlrForm::SpeedButton1Click() {
    // An id of 0 means that nothing was saved, and the grid is left alone; otherwise it is read
    // again and placed on the new title.
    if (const qint64 id = zwlrsForm->addTitle()) DBGrid1->reopenAt(kTitleTable.key, id);
}

void TzwlrForm::SpeedButton2Click() {
    const Row *r = DBGrid1->currentRecord();
    if (!ADODS_zw->isOpen() || !r) return;
    // The id is copied out before the deletion and the reload, after which the row behind r must
    // not be used.
    const qint64 id = r->integer(QStringLiteral("编号"));
    if (!ui::confirm(QStringLiteral("是否要删除当前记录？"), QStringLiteral("删除"), this)) return;
    deleteTitle(db(), id);
    DBGrid1->reopenAt(kTitleTable.key, id);
}

void TzwlrForm::SpeedButton3Click() {
    const Row *r = DBGrid1->currentRecord();
    if (!ADODS_zw->isOpen() || !r) return;
    const QString chosen = r->str(kTitleColumn);
    QStringList titles;
    // The titles come from the rows already open, in the order of 编号, so the editor's box is
    // refilled without another query.
    for (int i = 0; i < ADODS_zw->rowCount(); ++i) titles << ADODS_zw->row(i).str(kTitleColumn);
    // This has to come before accept, which leads to done and closes the dataset.
    yglrForm->setTitles(titles, chosen);
    accept();
}

// Accepting, rejecting and closing the window all end here, so one close serves them all.
void TzwlrForm::done(int r) {
    ADODS_zw->close();
    QDialog::done(r);
}

TzwlrsForm::TzwlrsForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("zwlrsForm"));
    setWindowTitle(QStringLiteral("增加职务"));
    setModal(true);
    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *grid = new QGridLayout;
    ui::addRow(grid, QStringLiteral("职务名称："), Edit1);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    connect(BitBtn1, &QPushButton::clicked, this, &TzwlrsForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

qint64 TzwlrsForm::addTitle() {
    Edit1->clear();
    // The dialog object is reused, so the id of the last save must go: after saving title 7, a
    // later cancel would otherwise return 7 again instead of 0.
    saved = 0;
    ui::setOpeningFocus(this, Edit1);
    exec();
    return saved;
}

void TzwlrsForm::BitBtn1Click() {
    // The qualifier is needed: a plain addTitle would find the member of this class, which takes
    // no arguments.
    const TitleOutcome out = yoga::addTitle(db(), Edit1->text());
    // A refused name keeps the dialog open for correction, with saved still 0.
    if (ui::refuse(out.refusal, this)) return;
    saved = out.id;
    accept();
}

}  // namespace yoga
