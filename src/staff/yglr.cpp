/*
 * Fills a modal form with one employee or with blanks, checks what was typed and saves it.
 * prepareAdd or prepareModify has to run before the dialog is shown: they set AddMode and, for a
 * change, RecordId, which the save button reads back. A successful save makes yuangszForm reload
 * its list on the saved employee before the dialog accepts. The titles are read from the database
 * at each preparation, and setTitles lets zwlrForm refill them while this dialog stays open
 * beneath it.
 */
#include "staff/yglr.h"

#include "data/db.h"
#include "data/korvtdm.h"
#include "staff/yuangsz.h"
#include "staff/zwlr.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace yoga {

TyglrForm *yglrForm = nullptr;

namespace {
Db &db() { return korvtDMForm->mainADOC; }
}  // namespace

TyglrForm::TyglrForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("yglrForm"));
    setWindowTitle(QStringLiteral("员工信息"));
    setModal(true);

    auto *group = new QGroupBox(QStringLiteral("员工信息"), this);
    Edit1 = ui::edit(group, QStringLiteral("Edit1"));
    ComboBox1 = ui::dropDownList(group, QStringLiteral("ComboBox1"));
    SpeedButton1 = new QToolButton(group);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("…"));
    SpeedButton1->setToolTip(QStringLiteral("职务设置"));
    Edit2 = ui::edit(group, QStringLiteral("Edit2"));
    ComboBox2 = ui::dropDownList(group, QStringLiteral("ComboBox2"));
    ComboBox2->addItems(staffStates());
    Edit3 = ui::edit(group, QStringLiteral("Edit3"));
    Edit4 = ui::edit(group, QStringLiteral("Edit4"));

    // The title box and its button share one widget without margins, so that the grid can lay them
    // out as a single field; the stretch of 1 gives the box the spare width.
    auto *titleRow = new QWidget(group);
    auto *titleLay = new QHBoxLayout(titleRow);
    titleLay->setContentsMargins(0, 0, 0, 0);
    titleLay->addWidget(ComboBox1, 1);
    titleLay->addWidget(SpeedButton1);
    auto *grid = new QGridLayout(group);
    ui::addRow(grid, QStringLiteral("员工姓名："), Edit1);
    ui::addRow(grid, QStringLiteral("所任职务："), titleRow);
    ui::addRow(grid, QStringLiteral("联系电话："), Edit2);
    ui::addRow(grid, QStringLiteral("员工状态："), ComboBox2);
    ui::addRow(grid, QStringLiteral("联系地址："), Edit3);
    ui::addRow(grid, QStringLiteral("备    注："), Edit4);

    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(360, 260);

    connect(BitBtn1, &QPushButton::clicked, this, &TyglrForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QToolButton::clicked, this, &TyglrForm::SpeedButton1Click);
    ui::enterMovesFocus(this);
}

void TyglrForm::setTitles(const QStringList &titles, const QString &selected) {
    ComboBox1->clear();
    ComboBox1->addItems(titles);
    // Filling an empty box makes its first entry current. A title not found gives index -1, which
    // undoes that, so the employee does not silently get the first title.
    ComboBox1->setCurrentIndex(ComboBox1->findText(selected, Qt::MatchExactly));
}

void TyglrForm::prepareAdd() {
    setTitles(titleNames(db()), QString());
    ComboBox2->setCurrentText(kStaffInService);
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4}) e->clear();
    // RecordId keeps the value of the last change, so it means something only while AddMode is
    // Modifying.
    AddMode = Adding;
    ui::setOpeningFocus(this, Edit1);
}

void TyglrForm::prepareModify(const Row &r) {
    setTitles(titleNames(db()), r.str(QStringLiteral("职务")));
    // A stored state that staffStates() does not list leaves the box empty, and input() then
    // passes an empty state on.
    ComboBox2->setCurrentIndex(ComboBox2->findText(r.str(QStringLiteral("状态")), Qt::MatchExactly));
    Edit1->setText(r.str(QStringLiteral("姓名")));
    Edit2->setText(r.str(QStringLiteral("联系电话")));
    Edit3->setText(r.str(QStringLiteral("联系地址")));
    Edit4->setText(r.str(QStringLiteral("备注")));
    AddMode = Modifying;
    RecordId = r.integer(QStringLiteral("编号"));
    ui::setOpeningFocus(this, Edit1);
}

EmployeeInput TyglrForm::input() const {
    // Filled by position: name, title, telephone, address, state, remarks. The texts go out as
    // typed, untrimmed.
    return {Edit1->text(), ComboBox1->currentText(), Edit2->text(), Edit3->text(), ComboBox2->currentText(),
            Edit4->text()};
}

void TyglrForm::BitBtn1Click() {
    const EmployeeInput in = input();
    if (ui::refuse(employeeRefusal(in), this)) return;
    const bool adding = AddMode == Adding;
    // An addition has no id yet and passes 0; a change passes its own. A taken name is no refusal:
    // the question is asked only then, and a no returns to the name with nothing saved.
    if (employeeNameTaken(db(), in.name, adding ? 0 : RecordId) &&
        !ui::confirm(kDuplicateEmployeeQuestion, this)) {
        Edit1->setFocus();
        return;
    }
    const EmployeeOutcome out = saveEmployee(db(), in, adding, RecordId);
    // The save can still refuse after the checks above; the dialog then stays open with its fields
    // as typed.
    if (ui::refuse(out.refusal, this)) return;
    // out.id is used because RecordId does not hold the id of an added employee.
    yuangszForm->reopenList(out.id);
    accept();
}

// Only 确定 in that list calls setTitles here; leaving it otherwise keeps this box as it was, even
// after titles were added or deleted.
void TyglrForm::SpeedButton1Click() { zwlrForm->showList(); }

}  // namespace yoga
