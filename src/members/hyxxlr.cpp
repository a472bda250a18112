/*
 * Enters a new member or changes an existing one in a single reused dialog. An opener checks the
 * right, then a prepare method refills the lists, sets the fields and fixes two states: AddMode,
 * which decides between addMember and modifyMember, and CallerMode, which decides what is
 * refreshed after saving. The photo path and the referrer's card have no field of their own and
 * are kept in PhotoPath and ReferrerCard beside the widgets. entry() gathers all of it for
 * BitBtn1Click.
 */
#include "members/hyxxlr.h"

#include "access/login.h"
#include "access/guard.h"
#include "access/permissions.h"
#include "data/clock.h"
#include "data/config.h"
#include "frontdesk/frontdesk.h"
#include "data/korvtdm.h"
#include "data/lookups.h"
#include "data/money.h"
#include "frontdesk/photo.h"
#include "frontdesk/xzjsr.h"
#include "lockers/xzyg.h"
#include "members/memberlist.h"
#include "sms/autosms.h"
#include "ui/messages.h"
#include "ui/style.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace yoga {

// Has to be assigned before any opener at the end of the file runs; they use it without a test.
ThyxxlrForm *hyxxlrForm = nullptr;

namespace {
Db &db() { return korvtDMForm->mainADOC; }

// Caption and control at a cell pair of a four-column grid.
void place(QGridLayout *g, int row, int col, const QString &caption, QWidget *w) {
    // Each logical column takes two grid columns, caption and control: col 0 uses 0 and 1, col 1
    // uses 2 and 3.
    g->addWidget(new QLabel(caption), row, col * 2, Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(w, row, col * 2 + 1);
}
// The same cells for a field made of several widgets, such as the birthday or the locker with its
// button.
void place(QGridLayout *g, int row, int col, const QString &caption, QLayout *l) {
    g->addWidget(new QLabel(caption), row, col * 2, Qt::AlignRight | Qt::AlignVCenter);
    g->addLayout(l, row, col * 2 + 1);
}

// findText gives -1 for a text that is not listed, and index -1 leaves the box without a
// selection. A stored value that is no longer offered therefore shows as blank, not as the first
// entry.
void selectEntry(QComboBox *c, const QString &text) { c->setCurrentIndex(c->findText(text)); }

// A member's coach or consultant who has left is no longer in the list of
// staff in service; the stored name is offered all the same, so that a
// change of other data keeps it.
void selectStaff(QComboBox *c, const QString &name) {
    // An empty name is not added, so no blank line enters the list. An added name stays only until
    // fillLists() rebuilds the entries at the next opening.
    if (!name.isEmpty() && c->findText(name) < 0) c->addItem(name);
    selectEntry(c, name);
}

// The hint of a read-only field filled through the button beside it. A
// field whose button is hidden has none: it would point at nothing.
const QString kPickWithButtonHint = QStringLiteral("请点击后面按钮进行查询选择");
// The hint is also removed explicitly, because the same field serves both modes in turn.
void showPickerHint(QLineEdit *field, bool buttonShown) {
    field->setToolTip(buttonShown ? kPickWithButtonHint : QString());
}

// Clearing first keeps entries from doubling when the dialog is opened again. It also drops the
// selection, so callers must choose an entry afterwards.
void fillList(QComboBox *c, const QStringList &items) {
    c->clear();
    c->addItems(items);
}
}  // namespace

// Creates the widgets and connections once. Values are left to the prepare methods, which must run
// before each exec().
ThyxxlrForm::ThyxxlrForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hyxxlrForm"));
    setWindowTitle(QStringLiteral("会员信息录入"));
    setModal(true);

    auto *info = new QGroupBox(QStringLiteral("会员信息"), this);
    auto *gi = new QGridLayout(info);
    Edit1 = ui::edit(info, QStringLiteral("Edit1"));
    Edit2 = ui::edit(info, QStringLiteral("Edit2"));
    ComboBox1 = ui::dropDownList(info, QStringLiteral("ComboBox1"));
    Edit3 = ui::edit(info, QStringLiteral("Edit3"));
    Edit4 = ui::edit(info, QStringLiteral("Edit4"));
    DateEdit1 = ui::dateEdit(info, QStringLiteral("DateEdit1"));
    Edit5 = ui::edit(info, QStringLiteral("Edit5"));
    Edit6 = ui::edit(info, QStringLiteral("Edit6"));
    CurrencyEdit1 = ui::edit(info, QStringLiteral("CurrencyEdit1"));
    Edit7 = ui::passwordEdit(info, QStringLiteral("Edit7"));
    Edit8 = ui::passwordEdit(info, QStringLiteral("Edit8"));
    Edit9 = ui::edit(info, QStringLiteral("Edit9"));
    Edit10 = ui::edit(info, QStringLiteral("Edit10"));
    Edit15 = ui::edit(info, QStringLiteral("Edit15"));
    ComboBox6 = ui::dropDown(info, QStringLiteral("ComboBox6"));
    // Fixed choices are added once here, as are those of ComboBox7 and ComboBox2; the lists that
    // come from the database are filled by fillLists() at each opening.
    ComboBox6->addItems({QStringLiteral("现金"), QStringLiteral("银行卡")});
    for (QLineEdit *e : {Edit5, Edit6, CurrencyEdit1}) ui::emphasize(e);
    // Edit9 and Edit10 are the month and day of the birthday, so they are treated as numbers like
    // the visits, the days and the points.
    for (QLineEdit *e : {Edit5, Edit6, Edit9, Edit10, Edit15}) ui::makeCountField(e);
    ui::makeMoneyField(CurrencyEdit1);
    Edit9->setMaximumWidth(40);
    Edit10->setMaximumWidth(40);
    auto *birthday = new QHBoxLayout;
    birthday->addWidget(Edit9);
    birthday->addWidget(new QLabel(QStringLiteral("月")));
    birthday->addWidget(Edit10);
    birthday->addWidget(new QLabel(QStringLiteral("日")));
    birthday->addStretch();
    place(gi, 0, 0, QStringLiteral("会员卡号："), Edit1);
    place(gi, 0, 1, QStringLiteral("会员姓名："), Edit2);
    place(gi, 1, 0, QStringLiteral("会员类型："), ComboBox1);
    place(gi, 1, 1, QStringLiteral("移动电话："), Edit3);
    place(gi, 2, 0, QStringLiteral("固定电话："), Edit4);
    place(gi, 2, 1, QStringLiteral("加入时间："), DateEdit1);
    place(gi, 3, 0, QStringLiteral("有效次数："), Edit5);
    place(gi, 3, 1, QStringLiteral("有效天数："), Edit6);
    place(gi, 4, 0, QStringLiteral("售    价："), CurrencyEdit1);
    place(gi, 4, 1, QStringLiteral("卡内密码："), Edit7);
    place(gi, 5, 0, QStringLiteral("确定密码："), Edit8);
    place(gi, 5, 1, QStringLiteral("会员生日："), birthday);
    place(gi, 6, 0, QStringLiteral("会员积分："), Edit15);
    place(gi, 6, 1, QStringLiteral("结帐方式："), ComboBox6);

    auto *other = new QGroupBox(QStringLiteral("其它信息"), this);
    auto *go = new QGridLayout(other);
    Edit16 = ui::edit(other, QStringLiteral("Edit16"));
    ComboBox7 = ui::dropDown(other, QStringLiteral("ComboBox7"));
    ComboBox7->addItems({QStringLiteral("身份证"), QStringLiteral("学生证"), QStringLiteral("驾驶证"), QStringLiteral("其它")});
    Edit17 = ui::edit(other, QStringLiteral("Edit17"));
    ComboBox2 = ui::dropDownList(other, QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("男"), QStringLiteral("女")});
    ComboBox3 = ui::dropDownList(other, QStringLiteral("ComboBox3"));
    Edit11 = ui::edit(other, QStringLiteral("Edit11"));
    ComboBox4 = ui::dropDownList(other, QStringLiteral("ComboBox4"));
    Edit12 = ui::edit(other, QStringLiteral("Edit12"));
    Edit13 = ui::edit(other, QStringLiteral("Edit13"));
    SpeedButton1 = new QToolButton(other);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton2 = new QToolButton(other);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("..."));
    Memo1 = new QPlainTextEdit(other);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setMaximumHeight(70);
    // filled by the picker of the button beside each
    for (QLineEdit *e : {Edit11, Edit13}) e->setReadOnly(true);
    auto *locker = new QHBoxLayout;
    locker->addWidget(Edit11);
    locker->addWidget(SpeedButton1);
    auto *referrer = new QHBoxLayout;
    referrer->addWidget(Edit13);
    referrer->addWidget(SpeedButton2);
    place(go, 0, 0, QStringLiteral("信息来源："), Edit16);
    place(go, 0, 1, QStringLiteral("证件名称："), ComboBox7);
    place(go, 1, 0, QStringLiteral("证件号码："), Edit17);
    place(go, 1, 1, QStringLiteral("会员性别："), ComboBox2);
    place(go, 2, 0, QStringLiteral("教练姓名："), ComboBox3);
    place(go, 2, 1, QStringLiteral("衣柜编号："), locker);
    place(go, 3, 0, QStringLiteral("会籍顾问："), ComboBox4);
    place(go, 3, 1, QStringLiteral("健身需求："), Edit12);
    place(go, 4, 0, QStringLiteral("介 绍 人："), referrer);
    go->addWidget(new QLabel(QStringLiteral("备注信息：")), 5, 0, Qt::AlignRight | Qt::AlignTop);
    // Spans grid columns 1 to 3, so the remark runs under both field columns.
    go->addWidget(Memo1, 5, 1, 1, 3);

    auto *photo = new QGroupBox(QStringLiteral("会员照片"), this);
    auto *gp = new QVBoxLayout(photo);
    Image1 = new QLabel(photo);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(150, 180);
    Image1->setFrameShape(QFrame::Box);
    // The picture is stretched to the fixed 150 by 180, whatever its own proportions.
    Image1->setScaledContents(true);
    // A QLabel has no click signals, so double click and right click on the photo are caught in
    // eventFilter().
    Image1->installEventFilter(this);
    gp->addWidget(Image1, 0, Qt::AlignHCenter);
    gp->addWidget(new QLabel(QStringLiteral("双击添加照片或")), 0, Qt::AlignHCenter);
    gp->addWidget(new QLabel(QStringLiteral("右击进行其它操作")), 0, Qt::AlignHCenter);
    gp->addStretch();
    // Not tied to the label by a context menu policy; eventFilter() opens it.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("选择照片"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addAction(QStringLiteral("放大照片"));
    N2->setObjectName(QStringLiteral("N2"));
    N3 = PopupMenu1->addAction(QStringLiteral("清除照片"));
    N3->setObjectName(QStringLiteral("N3"));

    CheckBox1 = ui::checkBox(this, QStringLiteral("CheckBox1"), QStringLiteral("保存后按加入时间开卡"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("退出"));

    auto *left = new QVBoxLayout;
    left->addWidget(info);
    left->addWidget(other);
    auto *right = new QVBoxLayout;
    right->addWidget(photo);
    right->addWidget(CheckBox1);
    right->addWidget(BitBtn1);
    right->addWidget(BitBtn2);
    auto *lay = new QHBoxLayout(this);
    lay->addLayout(left, 1);
    lay->addLayout(right);
    resize(720, 520);

    // activated fires only when the user picks an entry, not when code sets one. That keeps
    // fillFromRow() from replacing a member's stored visits, days and price with the defaults of
    // the type.
    connect(ComboBox1, &QComboBox::activated, this, &ThyxxlrForm::ComboBox1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &ThyxxlrForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QToolButton::clicked, this, &ThyxxlrForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &ThyxxlrForm::SpeedButton2Click);
    connect(N1, &QAction::triggered, this, &ThyxxlrForm::choosePhoto);
    connect(N2, &QAction::triggered, this, &ThyxxlrForm::enlargePhoto);
    connect(N3, &QAction::triggered, this, &ThyxxlrForm::clearPhoto);
    ui::enterMovesFocus(this);
}

// Read again at each opening, so changes to types and staff show up. It must run before any entry
// is selected, since it empties the three boxes.
void ThyxxlrForm::fillLists() {
    fillList(ComboBox1, cardTypeNames(db()));
    fillList(ComboBox3, coachNames(db()));
    fillList(ComboBox4, consultantNames(db()));
}

// Switches the reused dialog between adding and changing. While a member is changed, the card,
// type, visits, days, price, points, pay method, locker and referrer can be seen but not edited.
void ThyxxlrForm::setMode(bool adding) {
    for (QWidget *w : std::initializer_list<QWidget *>{Edit1, Edit5, Edit6, Edit11, Edit13, Edit15, ComboBox1,
                                                       ComboBox6, CurrencyEdit1})
        w->setEnabled(adding);
    // Hidden along with the disabled fields they fill, so neither the locker nor the referrer can
    // be replaced through a picker while modifying.
    SpeedButton1->setVisible(adding);
    SpeedButton2->setVisible(adding);
    showPickerHint(Edit11, adding);
    showPickerHint(Edit13, adding);
    CheckBox1->setVisible(adding);
    // Read again by BitBtn1Click to choose between adding and modifying, so each prepare method
    // has to come through here.
    AddMode = adding ? Adding : Modifying;
}

// Resets what the previous use left behind, then proposes the first card type with its defaults.
void ThyxxlrForm::prepareAdd(Caller callerMode) {
    CallerMode = callerMode;
    fillLists();
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit7, Edit8, Edit11, Edit12, Edit13, Edit16, Edit17}) e->clear();
    Memo1->clear();
    PhotoPath.clear();
    // The referrer's card is not visible in any field; left standing, it would be saved with the
    // next member.
    ReferrerCard.clear();
    Image1->clear();
    for (QLineEdit *e : {Edit5, Edit6, Edit9, Edit10, Edit15}) e->setText(QStringLiteral("0"));
    // Index -1 when there are no card types, so an empty list is not given an entry it lacks.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox2->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(-1);
    ComboBox4->setCurrentIndex(-1);
    ComboBox6->setCurrentText(QStringLiteral("现金"));
    ComboBox7->setCurrentText(QStringLiteral("身份证"));
    ui::setDate(DateEdit1, Clock::today());
    CurrencyEdit1->setText(moneyText(0));
    // Called by hand because setting the index in code does not emit activated. It comes after the
    // zeros above and replaces those for visits, days and price; they remain if the type has no
    // defaults.
    ComboBox1Change();
    setMode(true);
    ui::setOpeningFocus(this, Edit1);
}

// Copies a stored row into the fields. The lists must have been filled before, or the selections
// by text find nothing. The passwords are left out, so the callers clear them.
void ThyxxlrForm::fillFromRow(const Row &m) {
    Edit1->setText(m.str(QStringLiteral("会员卡号")));
    Edit2->setText(m.str(QStringLiteral("会员姓名")));
    Edit3->setText(m.str(QStringLiteral("移动电话")));
    Edit4->setText(m.str(QStringLiteral("固定电话")));
    Edit5->setText(QString::number(m.integer(QStringLiteral("有效次数"))));
    Edit6->setText(QString::number(m.integer(QStringLiteral("有效天数"))));
    Edit15->setText(QString::number(m.integer(QStringLiteral("会员积分"))));
    const QString birthday = m.str(QStringLiteral("会员生日"));
    // Two characters from position 0 are the month and two from position 3 the day, skipping the
    // separator: "03-15" gives "03" and "15". An empty birthday leaves both fields empty.
    Edit9->setText(birthday.mid(0, 2));
    Edit10->setText(birthday.mid(3, 2));
    Edit11->setText(m.str(QStringLiteral("衣柜编号")));
    Edit12->setText(m.str(QStringLiteral("健身需求")));
    Edit13->setText(m.str(QStringLiteral("介绍人")));
    Edit16->setText(m.str(QStringLiteral("信息来源")));
    Edit17->setText(m.str(QStringLiteral("证件号码")));
    selectEntry(ComboBox1, m.str(QStringLiteral("会员类型")));
    selectEntry(ComboBox2, m.str(QStringLiteral("性别")));
    // Unlike type and sex, staff names missing from the list are added, so a coach who has left is
    // still selected and is written back unchanged.
    selectStaff(ComboBox3, m.str(QStringLiteral("健身教练")));
    selectStaff(ComboBox4, m.str(QStringLiteral("会籍顾问")));
    ComboBox6->setCurrentText(m.str(QStringLiteral("结帐方式")));
    ComboBox7->setCurrentText(m.str(QStringLiteral("证件名称")));
    ui::setDate(DateEdit1, m.date(QStringLiteral("加入时间")));
    CurrencyEdit1->setText(moneyText(m.real(QStringLiteral("售价"))));
    Memo1->setPlainText(m.str(QStringLiteral("备注说明")));
    // Must be set before showPhoto() below, which loads from it.
    PhotoPath = m.str(QStringLiteral("会员照片"));
    ReferrerCard = m.str(QStringLiteral("介绍人卡号"));
    showPhoto();
}

// Takes the values from the row the list passes in; the database is read only for the drop-down
// lists.
void ThyxxlrForm::prepareModifyFromRow(const Row &member) {
    CallerMode = FromMemberList;
    fillLists();
    fillFromRow(member);
    // The password is not taken over from the row, and clearing both fields removes what was typed
    // for another member.
    Edit7->clear();
    Edit8->clear();
    setMode(false);
    // Starts at the name, because the card field is disabled in this mode.
    ui::setOpeningFocus(this, Edit2);
}

// Combines two sources: the stored row gives the fields the panel lacks, then the panel's own
// texts are laid over it.
void ThyxxlrForm::prepareModifyFromPanel() {
    CallerMode = FromMainWindow;
    fillLists();
    const FrontDesk &desk = frontDesk();
    const QString card = desk.shownCard();
    // Has to come before the panel's values, which would otherwise be overwritten by the row.
    if (const std::optional<Row> m = memberRow(db(), card)) fillFromRow(*m);
    Edit1->setText(card);
    Edit2->setText(desk.shown(PanelField::Name));
    Edit3->setText(desk.shown(PanelField::Mobile));
    Edit4->setText(desk.shown(PanelField::Phone));
    Edit11->setText(desk.shown(PanelField::Locker));
    // Selecting the type in code does not trigger ComboBox1Change, so the visits, days and price
    // from the row stay.
    selectEntry(ComboBox1, desk.shown(PanelField::Type));
    selectStaff(ComboBox3, desk.shown(PanelField::Coach));
    selectStaff(ComboBox4, desk.shown(PanelField::Consultant));
    Edit7->clear();
    Edit8->clear();
    setMode(false);
    ui::setOpeningFocus(this, Edit2);
}

// Replaces visits, days and price together, including anything typed there before. A type without
// defaults, or no type at all, leaves the three fields alone.
void ThyxxlrForm::ComboBox1Change() {
    const std::optional<CardTypeDefaults> t = cardTypeDefaults(db(), ComboBox1->currentText());
    if (!t) return;
    Edit5->setText(QString::number(t->visits));
    Edit6->setText(QString::number(t->days));
    CurrencyEdit1->setText(moneyText(t->price));
}

// Takes the texts as typed: nothing is trimmed, converted or checked here, and counts and price
// remain text. Code that uses the entry afterwards has to trim for itself, as BitBtn1Click does.
MemberEntry ThyxxlrForm::entry() const {
    MemberEntry e;
    e.card = Edit1->text();
    e.name = Edit2->text();
    e.type = ComboBox1->currentText();
    e.mobile = Edit3->text();
    e.phone = Edit4->text();
    e.joined = ui::dateOf(DateEdit1);
    e.visits = Edit5->text();
    e.days = Edit6->text();
    e.price = CurrencyEdit1->text();
    e.password = Edit7->text();
    e.confirm = Edit8->text();
    e.birthMonth = Edit9->text();
    e.birthDay = Edit10->text();
    e.payMethod = ComboBox6->currentText();
    e.source = Edit16->text();
    e.idName = ComboBox7->currentText();
    e.idNumber = Edit17->text();
    e.sex = ComboBox2->currentText();
    e.coach = ComboBox3->currentText();
    e.locker = Edit11->text();
    e.consultant = ComboBox4->currentText();
    e.wishes = Edit12->text();
    e.referrer = Edit13->text();
    // Comes from the picker by way of the member variable, since Edit13 holds only the name, which
    // need not be unique.
    e.referrerCard = ReferrerCard;
    e.remark = Memo1->toPlainText();
    e.photo = PhotoPath;
    e.openCard = CheckBox1->isChecked();
    return e;
}

// Saves first and refreshes afterwards, so a refusal leaves both the dialog and the opener
// unchanged.
void ThyxxlrForm::BitBtn1Click() {
    const MemberEntry e = entry();
    const bool adding = AddMode == Adding;
    // Only adding takes a clock time, an operator and a callback that asks about the SMS login;
    // addMember decides whether and when to call it.
    const EntrySaved saved =
        adding ? addMember(db(), e, OperatorName(), Clock::now(),
                           [this] { return SmsLoginMissing(smsSession().SmsOnTopUp, this); })
               : modifyMember(db(), e);
    if (ui::refuse(saved.refusal, this)) return;
    // A warning and not a refusal: the member is already saved, only the locker was not rented, so
    // the steps below still run.
    if (!saved.lockerNotRented.isEmpty())
        ui::warning(QStringLiteral("衣柜") + saved.lockerNotRented + QStringLiteral("处于非可用状态，该会员未租用衣柜！"), this);
    // Sent only for a new member whose saved price is not zero; a card given for 0 sends nothing.
    // The amount is the price the save returned, not the text in the field.
    if (adding && saved.price != 0)
        SendAutoSms(SmsKind::Payment, smsSession().SmsOnTopUp, e.name.trimmed(), e.card.trimmed(), e.mobile.trimmed(),
                    saved.price, false, this);
    // the front desk shows the member it has just added
    if (adding && CallerMode == FromMainWindow) frontDesk().showMember(e.card.trimmed());
    // Writes back just the fields the panel shares with this dialog, so the member need not be
    // loaded anew. The texts are trimmed, as the fields may hold stray blanks.
    if (!adding && CallerMode == FromMainWindow) {
        FrontDesk &desk = frontDesk();
        desk.writeBack(PanelField::Card, Edit1->text().trimmed());
        desk.writeBack(PanelField::Name, Edit2->text().trimmed());
        desk.writeBack(PanelField::Mobile, Edit3->text().trimmed());
        desk.writeBack(PanelField::Phone, Edit4->text().trimmed());
        desk.writeBack(PanelField::Locker, Edit11->text().trimmed());
        desk.writeBack(PanelField::Type, ComboBox1->currentText().trimmed());
        desk.writeBack(PanelField::Coach, ComboBox3->currentText().trimmed());
        desk.writeBack(PanelField::Consultant, ComboBox4->currentText().trimmed());
    }
    // Runs after adding as well as after modifying, provided the dialog was opened from the list.
    if (CallerMode == FromMemberList) {
        // The member list shows the active members again.
        Dataset *list = korvtDMForm->ADODS_hyxx;
        // Closed before the filter changes, so the rows are read once with the new filter.
        // Whatever narrowed the list before, such as a search, is replaced by it.
        list->close();
        list->setFilter(activeMembers());
        list->reopen();  // as the list read it: on demand
    }
    accept();
}

// An empty path, a missing file and a file that is no picture all end with a null pixmap and an
// empty frame. PhotoPath is kept, so saving does not lose the stored path when the file is merely
// out of reach.
void ThyxxlrForm::showPhoto() {
    QPixmap pic;
    if (!PhotoPath.isEmpty() && QFileInfo::exists(PhotoPath)) pic.load(PhotoPath);
    if (pic.isNull())
        Image1->clear();
    else
        Image1->setPixmap(pic);
}

void ThyxxlrForm::choosePhoto() {
    // where the member's photo is, else the program's folder
    const QFileInfo current(PhotoPath);
    // The test for an empty path is needed because QFileInfo takes it as the current directory,
    // which exists and would be offered in place of the program's folder.
    const QString folder =
        !PhotoPath.isEmpty() && current.dir().exists() ? current.absolutePath() : Config::programFolder();
    const QString file = ui::choosePicture(this, folder);
    // Cancelling keeps the present photo.
    if (file.isEmpty()) return;
    // Only the path changes here; it reaches the database with the next save, and leaving the
    // dialog drops it.
    PhotoPath = file;
    showPhoto();
}

void ThyxxlrForm::enlargePhoto() { ShowPhotoViewer(PhotoPath, this); }

// The locker is reserved for the card, name and type as they stand in the fields now, so they
// should be filled in before the button is used.
void ThyxxlrForm::SpeedButton1Click() {
    if (!xzygForm->reserveFor(Edit1->text().trimmed(), Edit2->text().trimmed(), ComboBox1->currentText().trimmed()))
        return;
    // Just shows the choice; the number is passed on with the entry when the member is saved.
    Edit11->setText(xzygForm->reservedLocker());
}

// Name and card are set as a pair from the same pick. Setting one without the other would save a
// referrer whose name and card do not match.
void ThyxxlrForm::SpeedButton2Click() {
    if (!xzjsrForm->pick(TxzjsrForm::MemberEntryCaller)) return;
    Edit13->setText(xzjsrForm->chosenName());
    ReferrerCard = xzjsrForm->chosenCard();
}

// Drops the reference, not the picture file. The member keeps the stored photo until the dialog is
// saved.
void ThyxxlrForm::clearPhoto() {
    PhotoPath.clear();
    Image1->clear();
}

// Handles the photo's mouse events; everything else goes on to QDialog.
bool ThyxxlrForm::eventFilter(QObject *obj, QEvent *ev) {
    if (obj == Image1) {
        if (ev->type() == QEvent::MouseButtonDblClick) {
            // Goes by the path, not by the picture on show: a member whose file is missing still
            // gets the viewer, and a new photo is then chosen from the menu.
            if (PhotoPath.isEmpty())
                choosePhoto();
            else
                enlargePhoto();
            // Returning true marks the event as handled, so the label does not get it as well.
            return true;
        }
        if (ev->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(ev)->button() == Qt::RightButton) {
            // Opens at the mouse pointer when the right button is released.
            PopupMenu1->popup(QCursor::pos());
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

namespace {
// Checks the right before the dialog is touched. Both ways of adding share it and differ only in
// the caller, which settles whether the desk or the list is refreshed.
void openAdd(ThyxxlrForm::Caller callerMode) {
    if (!CheckPermission(QStringLiteral("添加会员"))) return;
    hyxxlrForm->prepareAdd(callerMode);
    hyxxlrForm->exec();
}
}  // namespace

void AddMemberButton() { openAdd(ThyxxlrForm::FromMainWindow); }
void AddMemberFromList() { openAdd(ThyxxlrForm::FromMemberList); }

void ModifyMemberButton() {
    if (!CheckPermission(QStringLiteral("修改会员"))) return;
    // Asked after the right and before the dialog is filled, since prepareModifyFromPanel() relies
    // on a member being shown.
    if (!frontDesk().requireMember()) return;
    hyxxlrForm->prepareModifyFromPanel();
    hyxxlrForm->exec();
}

void ModifyMemberFromList(const Row *selected) {
    if (!CheckPermission(QStringLiteral("修改会员"))) return;
    // Without a selected row nothing happens and no message appears; the test also guards the
    // dereference below.
    if (!selected) return;
    hyxxlrForm->prepareModifyFromRow(*selected);
    hyxxlrForm->exec();
}

}  // namespace yoga
