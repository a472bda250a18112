/*
 * Narrows the member list ADODS_hyxx by up to sixteen criteria, each a check box beside its input.
 * Filling an input ticks its box through the signals wired in the constructor. On 确定, query()
 * copies only the ticked criteria into a MemberQuery, memberQueryFilter turns that into a
 * condition or a refusal, and the condition becomes the dataset's filter. One form object,
 * gjcxForm, is reused, so OpenMemberQuery empties it before each showing. Both gjcxForm and
 * korvtDMForm have to exist by then.
 */
#include "frontdesk/gjcx.h"

#include "data/korvtdm.h"
#include "members/memberentry.h"
#include "staff/staff.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <functional>

namespace yoga {

TgjcxForm *gjcxForm = nullptr;

namespace {
// Looked up at each call, so korvtDMForm is needed when a list is opened, not while the form is
// being built.
Db &db() { return korvtDMForm->mainADOC; }

// A drop-down whose entries are read again each time it is opened; what
// was typed or chosen stays.
class RefilledList : public QComboBox {
public:
    // The source is only stored here; the list stays empty until it is first opened. NoInsert
    // keeps typed search text from becoming an entry when Enter is pressed.
    RefilledList(QWidget *parent, const QString &name, std::function<QStringList()> source)
        : QComboBox(parent), items(std::move(source)) {
        setObjectName(name);
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
    }
    // Signals are blocked during the refill because clear() empties the text for a moment, and the
    // resulting currentTextChanged would untick the criterion. A text that is no entry gives index
    // -1, which blanks the edit line, so setEditText has to come after setCurrentIndex to bring
    // the typed text back.
    void showPopup() override {
        const QString text = currentText();
        {
            const QSignalBlocker quiet(this);
            clear();
            addItems(items());
            setCurrentIndex(findText(text));
            setEditText(text);
        }
        QComboBox::showPopup();
    }

private:
    std::function<QStringList()> items;
};

// No value means the criterion is not used. A box ticked by hand over an empty input still passes
// on an empty string, and memberQueryFilter adds a condition for it.
std::optional<QString> ticked(const QCheckBox *box, const QString &value) {
    if (!box->isChecked()) return std::nullopt;
    return value;
}

// Either date may be invalid, which leaves that end of the range unset; with both invalid
// memberQueryFilter adds no condition although the box is ticked.
std::optional<MemberQuery::Dates> tickedDates(const QCheckBox *box, const QDateEdit *from, const QDateEdit *to) {
    if (!box->isChecked()) return std::nullopt;
    return MemberQuery::Dates{ui::dateOf(from), ui::dateOf(to)};
}
}  // namespace

// Controls are created first, then laid out, then connected. The connecting loops copy the
// pointers, so a control has to exist before its loop runs.
TgjcxForm::TgjcxForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("gjcxForm"));
    setWindowTitle(QStringLiteral("高级查询"));
    setModal(true);

    const auto box = [this](const QString &name, const QString &caption) {
        return ui::checkBox(this, name, caption);
    };
    CheckBox1 = box(QStringLiteral("CheckBox1"), QStringLiteral("会员卡号"));
    CheckBox2 = box(QStringLiteral("CheckBox2"), QStringLiteral("会员姓名"));
    CheckBox3 = box(QStringLiteral("CheckBox3"), QStringLiteral("会员类型"));
    CheckBox4 = box(QStringLiteral("CheckBox4"), QStringLiteral("会员状态"));
    CheckBox5 = box(QStringLiteral("CheckBox5"), QStringLiteral("移动电话"));
    CheckBox6 = box(QStringLiteral("CheckBox6"), QStringLiteral("固定电话"));
    CheckBox7 = box(QStringLiteral("CheckBox7"), QStringLiteral("加入时间"));
    CheckBox8 = box(QStringLiteral("CheckBox8"), QStringLiteral("开卡日期"));
    CheckBox9 = box(QStringLiteral("CheckBox9"), QStringLiteral("到期日期"));
    CheckBox10 = box(QStringLiteral("CheckBox10"), QStringLiteral("会员生日"));
    CheckBox11 = box(QStringLiteral("CheckBox11"), QStringLiteral("会员性别"));
    CheckBox12 = box(QStringLiteral("CheckBox12"), QStringLiteral("健身教练"));
    CheckBox13 = box(QStringLiteral("CheckBox13"), QStringLiteral("衣柜编号"));
    CheckBox14 = box(QStringLiteral("CheckBox14"), QStringLiteral("会籍顾问"));
    CheckBox15 = box(QStringLiteral("CheckBox15"), QStringLiteral("健身需求"));
    CheckBox16 = box(QStringLiteral("CheckBox16"), QStringLiteral("备注信息"));

    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    Edit2 = ui::edit(this, QStringLiteral("Edit2"));
    Edit3 = ui::edit(this, QStringLiteral("Edit3"));
    Edit4 = ui::edit(this, QStringLiteral("Edit4"));
    Edit5 = ui::edit(this, QStringLiteral("Edit5"));
    Edit6 = ui::edit(this, QStringLiteral("Edit6"));
    Edit7 = ui::edit(this, QStringLiteral("Edit7"));
    Edit8 = ui::edit(this, QStringLiteral("Edit8"));
    Edit9 = ui::edit(this, QStringLiteral("Edit9"));
    Edit10 = ui::edit(this, QStringLiteral("Edit10"));
    // Month and day of the two birthday bounds. Two characters are enough because
    // memberQueryFilter pads each one and compares text: 3 and 5 become 03-05.
    for (QLineEdit *e : {Edit5, Edit6, Edit7, Edit8}) {
        ui::makeCountField(e);
        e->setMaxLength(2);
        e->setMaximumWidth(36);
    }
    // The four lists that come from the database are RefilledList, so a coach or locker added
    // while the program runs appears at the next opening. State and sex have fixed entries.
    ComboBox1 = new RefilledList(this, QStringLiteral("ComboBox1"), [] { return cardTypeNames(db()); });
    ComboBox2 = ui::dropDownList(this, QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("可用"), QStringLiteral("禁用")});
    ComboBox3 = ui::dropDownList(this, QStringLiteral("ComboBox3"));
    ComboBox3->addItems({QStringLiteral("男"), QStringLiteral("女")});
    ComboBox4 = new RefilledList(this, QStringLiteral("ComboBox4"), [] { return coachNames(db()); });
    ComboBox5 = new RefilledList(this, QStringLiteral("ComboBox5"), [] { return lockerNumbers(db()); });
    ComboBox6 = new RefilledList(this, QStringLiteral("ComboBox6"), [] { return consultantNames(db()); });
    // The array holds the addresses of the members, so the loop sets the members themselves: i = 0
    // creates DateEdit1. Empty dates are allowed because a range may have one open end and reset()
    // has to blank them.
    QDateEdit **dates[] = {&DateEdit1, &DateEdit2, &DateEdit3, &DateEdit4, &DateEdit5, &DateEdit6};
    for (int i = 0; i < 6; ++i)
        *dates[i] = ui::dateEdit(this, QStringLiteral("DateEdit%1").arg(i + 1), ui::EmptyDate::Allowed);

    // The labels are made without a parent; the dialog adopts them once the grid joins its main
    // layout.
    const auto pair = [](QWidget *from, QWidget *to) {
        auto *l = new QHBoxLayout;
        l->addWidget(from);
        l->addWidget(new QLabel(QStringLiteral("至")));
        l->addWidget(to);
        return l;
    };
    auto *birthday = new QHBoxLayout;
    birthday->addWidget(Edit5);
    birthday->addWidget(new QLabel(QStringLiteral("月")));
    birthday->addWidget(Edit6);
    birthday->addWidget(new QLabel(QStringLiteral("日  至")));
    birthday->addWidget(Edit7);
    birthday->addWidget(new QLabel(QStringLiteral("月")));
    birthday->addWidget(Edit8);
    birthday->addWidget(new QLabel(QStringLiteral("日")));
    birthday->addStretch();

    auto *grid = new QGridLayout;
    int row = 0;
    // The row number moves on only with the second widget, so a box and its input share a row and
    // the order of the calls below is the order on screen.
    const auto add = [grid, &row](QCheckBox *c, QWidget *w) {
        grid->addWidget(c, row, 0);
        grid->addWidget(w, row++, 1);
    };
    const auto addLayout = [grid, &row](QCheckBox *c, QLayout *l) {
        grid->addWidget(c, row, 0);
        grid->addLayout(l, row++, 1);
    };
    add(CheckBox1, Edit1);
    add(CheckBox2, Edit2);
    add(CheckBox3, ComboBox1);
    add(CheckBox4, ComboBox2);
    add(CheckBox5, Edit3);
    add(CheckBox6, Edit4);
    addLayout(CheckBox7, pair(DateEdit1, DateEdit2));
    addLayout(CheckBox8, pair(DateEdit3, DateEdit4));
    addLayout(CheckBox9, pair(DateEdit5, DateEdit6));
    addLayout(CheckBox10, birthday);
    add(CheckBox11, ComboBox3);
    add(CheckBox12, ComboBox4);
    add(CheckBox13, ComboBox5);
    add(CheckBox14, ComboBox6);
    add(CheckBox15, Edit9);
    add(CheckBox16, Edit10);

    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(420, 560);

    // Typing ticks a criterion while its input holds something.
    const auto follow = [](QCheckBox *c, std::function<bool()> filled) { c->setChecked(filled()); };
    // Spaces alone do not tick the box, and emptying the input unticks it. A tick set by hand
    // holds until the input next changes.
    for (auto [c, e] : {std::pair{CheckBox1, Edit1}, {CheckBox2, Edit2}, {CheckBox5, Edit3}, {CheckBox6, Edit4},
                        {CheckBox15, Edit9}, {CheckBox16, Edit10}})
        connect(e, &QLineEdit::textChanged, c, [c, e, follow] { follow(c, [e] { return !e->text().trimmed().isEmpty(); }); });
    // currentTextChanged covers both an entry picked from the list and text typed into an editable
    // one.
    for (auto [c, b] : {std::pair{CheckBox3, ComboBox1}, {CheckBox4, ComboBox2}, {CheckBox11, ComboBox3},
                        {CheckBox12, ComboBox4}, {CheckBox13, ComboBox5}, {CheckBox14, ComboBox6}})
        connect(b, &QComboBox::currentTextChanged, c,
                [c, b, follow] { follow(c, [b] { return !b->currentText().trimmed().isEmpty(); }); });
    // One valid date is enough: clearing the first while the second is still set keeps the box
    // ticked.
    for (auto [c, from, to] : {std::tuple{CheckBox7, DateEdit1, DateEdit2}, {CheckBox8, DateEdit3, DateEdit4},
                               {CheckBox9, DateEdit5, DateEdit6}}) {
        const auto either = [c, from, to, follow] {
            follow(c, [from, to] { return ui::dateOf(from).isValid() || ui::dateOf(to).isValid(); });
        };
        connect(from, &QDateEdit::dateChanged, c, either);
        connect(to, &QDateEdit::dateChanged, c, either);
    }
    // One filled field of the four ticks the box, and the blank ones count as 00. With only Edit5
    // set to 3, the bounds become 03-00 and 00-00.
    const auto anyBirthday = [this, follow] {
        follow(CheckBox10, [this] {
            for (QLineEdit *e : {Edit5, Edit6, Edit7, Edit8})
                if (!e->text().isEmpty()) return true;
            return false;
        });
    };
    for (QLineEdit *e : {Edit5, Edit6, Edit7, Edit8}) connect(e, &QLineEdit::textChanged, this, anyBirthday);

    connect(BitBtn1, &QPushButton::clicked, this, &TgjcxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

// Clearing the inputs already unticks boxes through the signals, but a box ticked by hand over an
// empty input gets no signal. The explicit unticking therefore stays, and comes after the inputs
// so that no handler can change a box afterwards.
void TgjcxForm::reset() {
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10}) e->clear();
    // Index -1 selects no entry. The editable lists can also hold text that is no entry, so their
    // edit line is emptied as well.
    for (QComboBox *c : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6}) {
        c->setCurrentIndex(-1);
        if (c->isEditable()) c->setEditText({});
    }
    for (QDateEdit *d : {DateEdit1, DateEdit2, DateEdit3, DateEdit4, DateEdit5, DateEdit6}) ui::setDate(d, {});
    for (QCheckBox *c : findChildren<QCheckBox *>()) c->setChecked(false);
    ui::setOpeningFocus(this, Edit1);
}

// Box and input numbers do not run in parallel: CheckBox5 belongs to Edit3 and CheckBox15 to
// Edit9. The rows and signal loops of the constructor and this mapping have to change together.
// Texts are passed on untrimmed, since memberQueryFilter trims them.
MemberQuery TgjcxForm::query() const {
    MemberQuery q;
    q.card = ticked(CheckBox1, Edit1->text());
    q.name = ticked(CheckBox2, Edit2->text());
    q.type = ticked(CheckBox3, ComboBox1->currentText());
    q.state = ticked(CheckBox4, ComboBox2->currentText());
    q.mobile = ticked(CheckBox5, Edit3->text());
    q.phone = ticked(CheckBox6, Edit4->text());
    q.joined = tickedDates(CheckBox7, DateEdit1, DateEdit2);
    q.opened = tickedDates(CheckBox8, DateEdit3, DateEdit4);
    q.expiry = tickedDates(CheckBox9, DateEdit5, DateEdit6);
    if (CheckBox10->isChecked())
        q.birthday = MemberQuery::Birthdays{Edit5->text(), Edit6->text(), Edit7->text(), Edit8->text()};
    q.sex = ticked(CheckBox11, ComboBox3->currentText());
    q.coach = ticked(CheckBox12, ComboBox4->currentText());
    q.locker = ticked(CheckBox13, ComboBox5->currentText());
    q.consultant = ticked(CheckBox14, ComboBox6->currentText());
    q.wishes = ticked(CheckBox15, Edit9->text());
    q.remark = ticked(CheckBox16, Edit10->text());
    return q;
}

// A refusal leaves the dialog open with its input and the old filter in place, for example when
// DateEdit1 is 2024-05-10 and DateEdit2 is 2024-05-01. With no box ticked the condition is an
// empty one, which replaces the earlier filter.
void TgjcxForm::BitBtn1Click() {
    const MemberQueryFilter f = memberQueryFilter(query());
    if (ui::refuse(f.refusal, this)) return;
    korvtDMForm->ADODS_hyxx->setFilter(f.condition);
    accept();
}

// exec() returns only when the dialog closes. BitBtn1Click accepts after setting the filter, while
// 取消 and Esc reject without touching it.
bool OpenMemberQuery() {
    gjcxForm->reset();
    return gjcxForm->exec() == QDialog::Accepted;
}

}  // namespace yoga
