/*
 * Shows the employees in a modal list and starts every action on them. The dataset ADODS_ygxx is
 * created once with the form, opened by prepare and closed by done; in between, the search
 * controls only swap its filter. Adding and changing go through the shared editor yglrForm, which
 * calls back reopenList after a save, while deleting is done here. Printing hands the same dataset
 * to the report form.
 */
#include "staff/yuangsz.h"

#include "access/guard.h"
#include "data/condition.h"
#include "data/korvtdm.h"
#include "staff/staff.h"
#include "staff/yglr.h"
#include "staff/ygxxreport.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TyuangszForm *yuangszForm = nullptr;

namespace {
const QString kAllTitles = QStringLiteral("所有职务");

Db &db() { return korvtDMForm->mainADOC; }

// Defined by what is left out: a state other than kStaffLeft passes, not just kStaffInService.
Condition inService() { return Condition::notEquals(QStringLiteral("状态"), kStaffLeft); }
}  // namespace

TyuangszForm::TyuangszForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("yuangszForm"));
    setWindowTitle(QStringLiteral("员工信息"));
    setModal(true);
    // The dataset is registered with korvtDMForm, which must therefore exist before this form;
    // nothing is opened until prepare.
    ADODS_ygxx = korvtDMForm->add(QStringLiteral("ADODS_ygxx"), QStringLiteral("select * from [员工设置]"));

    auto *search = new QGroupBox(QStringLiteral("员工信息查询"), this);
    ComboBox1 = ui::dropDownList(search, QStringLiteral("ComboBox1"));
    Edit1 = ui::edit(search, QStringLiteral("Edit1"));
    CheckBox1 = ui::checkBox(search, QStringLiteral("CheckBox1"), QStringLiteral("显示离职员工"));
    BitBtn1 = ui::button(search, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    auto *searchLay = new QHBoxLayout(search);
    searchLay->addWidget(new QLabel(QStringLiteral("职务分类："), search));
    searchLay->addWidget(ComboBox1);
    searchLay->addWidget(new QLabel(QStringLiteral("员工名称："), search));
    searchLay->addWidget(Edit1);
    searchLay->addWidget(CheckBox1);
    searchLay->addWidget(BitBtn1);
    searchLay->addStretch();

    SpeedButton1 = ui::button(this, QStringLiteral("SpeedButton1"), QStringLiteral("添加"));
    SpeedButton2 = ui::button(this, QStringLiteral("SpeedButton2"), QStringLiteral("修改"));
    SpeedButton3 = ui::button(this, QStringLiteral("SpeedButton3"), QStringLiteral("删除"));
    SpeedButton4 = ui::button(this, QStringLiteral("SpeedButton4"), QStringLiteral("全部"));
    SpeedButton5 = ui::button(this, QStringLiteral("SpeedButton5"), QStringLiteral("打印"));
    SpeedButton6 = ui::button(this, QStringLiteral("SpeedButton6"), QStringLiteral("退出"));
    QHBoxLayout *buttons = ui::flatButtonBar({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6});

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout({{QStringLiteral("编号"), 0, true},
                              {QStringLiteral("姓名"), 80},
                              {QStringLiteral("职务"), 80},
                              {QStringLiteral("联系电话"), 100},
                              {QStringLiteral("联系地址"), 120},
                              {QStringLiteral("状态"), 80},
                              {QStringLiteral("备注"), 200}});
    DBGrid1->bind(ADODS_ygxx);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(buttons);
    lay->addWidget(search);
    lay->addWidget(DBGrid1, 1);
    resize(720, 460);

    connect(BitBtn1, &QPushButton::clicked, this, &TyuangszForm::BitBtn1Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TyuangszForm::CheckBox1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TyuangszForm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TyuangszForm::SpeedButton2Click);
    // A double click on a row does the same as 修改, including its checks.
    connect(DBGrid1, &ui::DBGrid::recordDoubleClicked, this, &TyuangszForm::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TyuangszForm::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TyuangszForm::SpeedButton4Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TyuangszForm::SpeedButton5Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &QDialog::reject);
}

// Must run before each exec, because done leaves the dataset closed. The filter is set before open
// so that the list does not start out with staff who left.
void TyuangszForm::prepare() {
    ADODS_ygxx->setFilter(inService());
    ADODS_ygxx->open();
    DBGrid1->applyLayout();
    ComboBox1->clear();
    // The entry for all titles has to stay at index 0: the search reads index 0 as no title
    // condition.
    ComboBox1->addItem(kAllTitles);
    ComboBox1->addItems(titleNames(db()));
    ComboBox1->setCurrentIndex(0);
    Edit1->clear();
    // setChecked does not emit clicked, so CheckBox1Click does not run here and the filter set
    // above stays in force.
    CheckBox1->setChecked(false);
}

void TyuangszForm::reopenList(qint64 id) { DBGrid1->reopenAt(kEmployeeTable.key, id); }

// Builds the filter anew from all three controls, and the parts must hold together. With the box
// unchecked, the second title picked and 李 typed, a row needs a state other than left, that exact
// title and 李 in its name.
void TyuangszForm::BitBtn1Click() {
    QVector<Condition> parts;
    if (!CheckBox1->isChecked()) parts << inService();
    if (ComboBox1->currentIndex() > 0) parts << Condition::equals(QStringLiteral("职务"), ComboBox1->currentText());
    // Added even when the field is empty, so parts holds at least one condition. Spaces around the
    // name are trimmed and do not count in the search.
    parts << Condition::contains(QStringLiteral("姓名"), Edit1->text().trimmed());
    ADODS_ygxx->setFilter(Condition::allOf(parts));
}

// Replaces the whole filter, so a title or name searched before no longer narrows the list until
// 查询 is pressed again.
void TyuangszForm::CheckBox1Click() {
    if (CheckBox1->isChecked())
        ADODS_ygxx->clearFilter();
    else
        ADODS_ygxx->setFilter(inService());
}

void TyuangszForm::SpeedButton1Click() {
    yglrForm->prepareAdd();
    yglrForm->exec();
}

// The record is tested before use, since an empty list has no current row to point to.
void TyuangszForm::SpeedButton2Click() {
    const Row *r = DBGrid1->currentRecord();
    if (!ADODS_ygxx->isOpen() || !r) return;
    yglrForm->prepareModify(*r);
    yglrForm->exec();
}

void TyuangszForm::SpeedButton3Click() {
    const Row *r = DBGrid1->currentRecord();
    if (!ADODS_ygxx->isOpen() || !r) return;
    // The id is copied out before the delete and the reread, so the row pointer is not needed
    // after them.
    const qint64 id = r->integer(QStringLiteral("编号"));
    if (!ui::confirm(QStringLiteral("是否要删除当前记录？"), QStringLiteral("删除"), this)) return;
    deleteEmployee(db(), id);
    reopenList(id);
}

// Drops the conditions but leaves the search controls as they are; staff who left appear even
// while the checkbox is off.
void TyuangszForm::SpeedButton4Click() { ADODS_ygxx->clearFilter(); }

void TyuangszForm::SpeedButton5Click() {
    // Set before each preview, because the report form binds no dataset of its own.
    ygxxreportForm->QuickRep1->setDataSet(ADODS_ygxx);
    ygxxreportForm->QuickRep1->Preview();
}

// accept, reject and the window's close button all end in done, so the dataset is released here
// once for each of them. The base call comes last, as it ends the modal loop that exec started.
void TyuangszForm::done(int r) {
    ADODS_ygxx->clearFilter();
    ADODS_ygxx->close();
    QDialog::done(r);
}

void showEmployees() {
    yuangszForm->prepare();
    yuangszForm->exec();
}

// The permission is tested before prepare, so a refused user causes no read of the employee table.
void openEmployees() {
    if (CheckPermission(QStringLiteral("员工设置"))) showEmployees();
}

}  // namespace yoga
