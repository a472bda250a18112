/*
 * Tests the card type settings at two levels against a test database. The CardTypes cases call the
 * save, read and delete functions directly and then read the [会员卡类型] row back, so they check what
 * was stored as well as what was returned. The CardTypeWindows cases drive the list window and its
 * editor through the global form pointers: a handler is registered for a window first, then the
 * call or click that opens it is made. Message box texts and field values are collected on the way
 * and compared after openCardTypes returns.
 */
#include "access/login.h"
#include "data/korvtdm.h"
#include "settings/cardtypes.h"
#include "settings/hydjsz.h"
#include "settings/klxsz.h"
#include "support/windows.h"
#include "ui/grid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace yoga;

namespace {
// Every number here is acceptable to saveCardType, so a test that overrides one field knows that
// field caused the refusal. The time window members keep their defaults.
CardTypeInput typed(const QString &code, const QString &name) {
    CardTypeInput in;
    in.code = code;
    in.name = name;
    in.visits = QStringLiteral("10");
    in.days = QStringLiteral("30");
    in.price = QStringLiteral("300");
    in.discount = QStringLiteral("0.9");
    return in;
}

// A missing code gives an empty Row instead of a failure, so callers can test for a deleted or
// unsaved type with values().isEmpty().
Row storedType(Db &db, const QString &code) {
    const Rows r = db.query(QStringLiteral("select * from [会员卡类型] where [类型编号]=:lxbh"), {{QStringLiteral("lxbh"), code}});
    return r.empty() ? Row() : r.first();
}

// An aggregate without group by returns one row even for an empty table, so first() has a row to
// read.
int typeCount(Db &db) { return int(db.query(QStringLiteral("select count(*) as n from [会员卡类型]")).first().integer(QStringLiteral("n"))); }

// The member refers to its type by the type's name, not by its code; the in-use checks below
// therefore pass 年卡 and not A.
void addMember(Db &db, const QString &card, const QString &type) {
    test::addMember(db, card, {{QStringLiteral("会员类型"), type}});
}
}  // namespace

class CardTypes : public test::DataTest {};

// The table pairs each bad input with the message and the control name the refusal must carry. A
// null QString ({}) in a number column means that the valid value from typed() is kept.
TEST_F(CardTypes, EachRefusalNamesItsFieldAndWritesNothing) {
    // This row is what the duplicate cases collide with and what the modifying cases address. It
    // is asserted because the later checks compare against it.
    ASSERT_TRUE(saveCardType(db(), typed(QStringLiteral("A01"), QStringLiteral("年卡")), true, 0).refusal.text.isEmpty());
    const Row before = storedType(db(), QStringLiteral("A01"));
    struct Case {
        QString code, name, visits, days, price, discount;
        bool adding;
        QString refusal, control;
    };
    // The integer messages are the field's label followed by this shared tail. The bounds are
    // those of a signed 32-bit integer, so 2147483648 is the first value too large and -1 the
    // first too small.
    const QString big = QStringLiteral("必须是0到2147483647之间的整数！");
    // The duplicate rows also fix how keys are compared: " a01 " clashes with A01, so spaces are
    // trimmed and case is ignored, and " 年卡" clashes with 年卡. 1.0000001 shows that the upper limit
    // on the rate is not softened by rounding to a few decimals.
    const Case cases[] = {
        {QStringLiteral("  "), QStringLiteral("x"), {}, {}, {}, {}, true, QStringLiteral("类型编号不能为空！"), QStringLiteral("Edit1")},
        {QStringLiteral("B"), QStringLiteral(" "), {}, {}, {}, {}, true, QStringLiteral("类型名称不能为空！"), QStringLiteral("Edit2")},
        {QStringLiteral(" a01 "), QStringLiteral("月卡"), {}, {}, {}, {}, true, QStringLiteral("该类型编号已存在！"), QStringLiteral("Edit1")},
        {QStringLiteral("B"), QStringLiteral(" 年卡"), {}, {}, {}, {}, true, QStringLiteral("该类型名称已存在！"), QStringLiteral("Edit2")},
        {QStringLiteral("B"), QStringLiteral("月卡"), QStringLiteral("2147483648"), {}, {}, {}, true, QStringLiteral("有效次数") + big, QStringLiteral("Edit3")},
        {QStringLiteral("B"), QStringLiteral("月卡"), QStringLiteral("-1"), {}, {}, {}, true, QStringLiteral("有效次数") + big, QStringLiteral("Edit3")},
        {QStringLiteral("B"), QStringLiteral("月卡"), {}, QStringLiteral("99999999999"), {}, {}, true, QStringLiteral("有效天数") + big, QStringLiteral("Edit4")},
        {QStringLiteral("B"), QStringLiteral("月卡"), {}, {}, QStringLiteral("1e13"), {}, true, QStringLiteral("售价必须是有效的金额！"), QStringLiteral("CurrencyEdit1")},
        {QStringLiteral("B"), QStringLiteral("月卡"), {}, {}, QStringLiteral("12元"), {}, true, QStringLiteral("售价必须是有效的金额！"), QStringLiteral("CurrencyEdit1")},
        {QStringLiteral("B"), QStringLiteral("月卡"), {}, {}, {}, QStringLiteral("0.8.5"), true, QStringLiteral("会员折扣必须是有效的数字！"), QStringLiteral("Edit5")},
        {QStringLiteral("B"), QStringLiteral("月卡"), {}, {}, {}, QStringLiteral("inf"), true, QStringLiteral("会员折扣必须是有效的数字！"), QStringLiteral("Edit5")},
        // a rate a sale would refuse on every line is refused here, as the sale words it
        {QStringLiteral("B"), QStringLiteral("月卡"), {}, {}, {}, QStringLiteral("1.05"), true, QStringLiteral("折扣率不能大于1！"), QStringLiteral("Edit5")},
        {QStringLiteral("B"), QStringLiteral("月卡"), {}, {}, {}, QStringLiteral("1.0000001"), true, QStringLiteral("折扣率不能大于1！"), QStringLiteral("Edit5")},
        {QStringLiteral("B"), QStringLiteral("月卡"), {}, {}, {}, QStringLiteral("-0.5"), true, QStringLiteral("折扣率不能小于零！"), QStringLiteral("Edit5")},
        // modifying: the code and name are the row's own, the numbers still count
        {QStringLiteral("A01"), QStringLiteral("年卡"), QStringLiteral("1x"), {}, {}, {}, false, QStringLiteral("有效次数") + big, QStringLiteral("Edit3")},
        {QStringLiteral("A01"), QStringLiteral("年卡"), {}, {}, {}, QStringLiteral("1.05"), false, QStringLiteral("折扣率不能大于1！"), QStringLiteral("Edit5")},
    };
    for (const Case &c : cases) {
        CardTypeInput in = typed(c.code, c.name);
        // The test is isNull and not isEmpty, so a row of the table could still enter an empty
        // string on purpose; only an unset column falls back to typed().
        if (!c.visits.isNull()) in.visits = c.visits;
        if (!c.days.isNull()) in.days = c.days;
        if (!c.price.isNull()) in.price = c.price;
        if (!c.discount.isNull()) in.discount = c.discount;
        // The id of A01 is passed for every case, and the adding flag tells whether a new row or
        // that row is meant.
        const CardTypeOutcome out = saveCardType(db(), in, c.adding, before.integer(QStringLiteral("编号")));
        EXPECT_EQ(out.refusal.text, c.refusal) << c.code.toStdString() << " " << c.name.toStdString();
        EXPECT_EQ(out.refusal.control, c.control) << c.refusal.toStdString();
    }
    // An unchanged count rules out an insert, and equal values rule out an update of the seeded
    // row by one of the refused modifications.
    EXPECT_EQ(typeCount(db()), 1);
    EXPECT_EQ(storedType(db(), QStringLiteral("A01")).values(), before.values());
}

// Each case saves a new type and compares every stored column. The inputs are the texts a user
// would enter; the second half of the struct holds the converted values.
TEST_F(CardTypes, StoresTheNumbersAndTheTimeWindowAsEntered) {
    struct Case {
        const char *code;
        QString visits, days, price, discount;
        bool useWindow, byWeek;
        QString from, to;
        WeekdayTicks week;
        // stored
        int visitsOut, daysOut;
        double priceOut, discountOut;
        bool on;
        int kind;
        QString t1, t2, t3;
    };
    // Ticks run from Monday to Sunday, so the last two give the mask 0000011.
    const WeekdayTicks weekend{false, false, false, false, false, true, true};
    const WeekdayTicks none{};
    // One null string serves both as a field left empty on input and as the blank expected in a
    // time column.
    const QString e;
    // Prices are rounded to two decimals with halves going to the even digit: 12.345 gives 12.34
    // and 0.125 gives 0.12, but 0.135 gives 0.14. The stored kind is 0 for no window, 1 for a time
    // of day and 2 for weekdays. Only the columns of the chosen kind are filled: "unlimited"
    // supplies times and ticks with the window off and stores none, and "weekend" supplies times
    // that stay out of the row.
    const Case cases[] = {
        // unlimited visits and days; empty fields count as 0 and the discount as 1
        {"unlimited", e, e, e, e, false, false, QStringLiteral("06:00"), QStringLiteral("10:30"), weekend, 0, 0, 0, 1, false, 0, e, e, e},
        {"daily", QStringLiteral("20"), QStringLiteral("90"), QStringLiteral("12.345"), QStringLiteral("0.85"), true, false,
         QStringLiteral("06:00"), QStringLiteral("10:30"), weekend, 20, 90, 12.34, 0.85, true, 1, QStringLiteral("06:00"), QStringLiteral("10:30"), e},
        {"weekend", QStringLiteral("2147483647"), QStringLiteral("0"), QStringLiteral("0.125"), QStringLiteral("1.00"), true, true,
         QStringLiteral("06:00"), QStringLiteral("10:30"), weekend, 2147483647, 0, 0.12, 1, true, 2, e, e, QStringLiteral("0000011")},
        // not checked: an end before the start, a week with no day
        {"backwards", e, e, QStringLiteral("0.135"), e, true, false, QStringLiteral("22:00"), QStringLiteral("07:15"), none, 0, 0, 0.14, 1, true, 1,
         QStringLiteral("22:00"), QStringLiteral("07:15"), e},
        {"noday", e, e, e, QStringLiteral(".5"), true, true, e, e, none, 0, 0, 0, 0.5, true, 2, e, e, QStringLiteral("0000000")},
    };
    for (const Case &c : cases) {
        CardTypeInput in;
        in.code = QString::fromUtf8(c.code);
        // The name is built from the code because names must be unique as well; a shared name
        // would make the second case a duplicate.
        in.name = in.code + QStringLiteral("卡");
        in.visits = c.visits;
        in.days = c.days;
        in.price = c.price;
        in.discount = c.discount;
        in.useWindow = c.useWindow;
        in.byWeek = c.byWeek;
        in.from = c.from;
        in.to = c.to;
        in.weekdays = c.week;
        // A refusal ends the test here, since there would be no row for the column checks below.
        ASSERT_TRUE(saveCardType(db(), in, true, 0).refusal.text.isEmpty()) << c.code;
        const Row r = storedType(db(), in.code);
        EXPECT_EQ(r.integer(QStringLiteral("有效次数")), c.visitsOut) << c.code;
        EXPECT_EQ(r.integer(QStringLiteral("有效天数")), c.daysOut) << c.code;
        EXPECT_DOUBLE_EQ(r.real(QStringLiteral("售价")), c.priceOut) << c.code;
        EXPECT_DOUBLE_EQ(r.real(QStringLiteral("折扣率")), c.discountOut) << c.code;
        EXPECT_EQ(r.boolean(QStringLiteral("是否有时间段")), c.on) << c.code;
        EXPECT_EQ(r.integer(QStringLiteral("时间段类型")), c.kind) << c.code;
        EXPECT_EQ(r.str(QStringLiteral("时间1")), c.t1) << c.code;
        EXPECT_EQ(r.str(QStringLiteral("时间2")), c.t2) << c.code;
        EXPECT_EQ(r.str(QStringLiteral("时间3")), c.t3) << c.code;
    }
}

// Saves a weekday type, then saves the same input again with the window off, and checks that the
// second save replaces the old values in the same row.
TEST_F(CardTypes, ModifyingRewritesTheRowAndSwitchesTheWindowOff) {
    CardTypeInput in = typed(QStringLiteral("W"), QStringLiteral("周末卡"));
    in.useWindow = true;
    in.byWeek = true;
    // Monday, Wednesday and Friday are ticked, which is the mask 1010100 read back below.
    in.weekdays = {true, false, true, false, true, false, false};
    ASSERT_TRUE(saveCardType(db(), in, true, 0).refusal.text.isEmpty());
    // Modifying finds its row by this id, so it has to be read after the insert.
    const qint64 id = storedType(db(), QStringLiteral("W")).integer(QStringLiteral("编号"));
    const TimeWindow w = readTimeWindow(db(), QStringLiteral("W"));
    EXPECT_TRUE(w.on);
    EXPECT_EQ(w.kind, Weekdays);
    EXPECT_EQ(w.days, QStringLiteral("1010100"));

    // byWeek and the weekday ticks stay set, so the blank window read back below comes from
    // useWindow alone.
    in.useWindow = false;
    // An empty field on modifying stores 0; it does not leave the earlier 10 in place.
    in.visits = QString();
    in.discount = QStringLiteral("0.7");
    ASSERT_TRUE(saveCardType(db(), in, false, id).refusal.text.isEmpty());
    const Row r = storedType(db(), QStringLiteral("W"));
    // The same id together with a count of 1 shows an update in place, not a delete followed by an
    // insert.
    EXPECT_EQ(r.integer(QStringLiteral("编号")), id);
    EXPECT_EQ(r.integer(QStringLiteral("有效次数")), 0);
    EXPECT_DOUBLE_EQ(r.real(QStringLiteral("折扣率")), 0.7);
    const TimeWindow off = readTimeWindow(db(), QStringLiteral("W"));
    EXPECT_FALSE(off.on);
    EXPECT_EQ(off.kind, NoWindow);
    EXPECT_TRUE(off.from.isEmpty() && off.to.isEmpty() && off.days.isEmpty());
    EXPECT_EQ(typeCount(db()), 1);
}

TEST_F(CardTypes, WeekdayMaskRunsMondayToSunday) {
    EXPECT_EQ(weekdayMask({false, false, false, false, false, true, true}), QStringLiteral("0000011"));
    const WeekdayTicks short_ = weekdayTicks(QStringLiteral("1x"));  // any non-"0" ticks; missing days do not
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    EXPECT_EQ(short_, (WeekdayTicks{true, true, false, false, false, false, false}));
    EXPECT_EQ(discountText(0.85), QStringLiteral("0.85"));
    // discountText drops trailing zeros, so a rate of 1 is "1" here, while the editor's initial
    // text for a new type is "1.00".
    EXPECT_EQ(discountText(1), QStringLiteral("1"));
}

// Two types are stored and one member uses the first. cardTypeInUse and deleteCardType must give
// the same message for it, and an empty string means that the type is free or was deleted.
TEST_F(CardTypes, ATypeInUseIsNotDeleted) {
    ASSERT_TRUE(saveCardType(db(), typed(QStringLiteral("A"), QStringLiteral("年卡")), true, 0).refusal.text.isEmpty());
    ASSERT_TRUE(saveCardType(db(), typed(QStringLiteral("B"), QStringLiteral("次卡")), true, 0).refusal.text.isEmpty());
    addMember(db(), QStringLiteral("0001"), QStringLiteral("年卡"));
    const qint64 a = storedType(db(), QStringLiteral("A")).integer(QStringLiteral("编号"));
    const qint64 b = storedType(db(), QStringLiteral("B")).integer(QStringLiteral("编号"));
    EXPECT_EQ(cardTypeInUse(db(), QStringLiteral("年卡")), QStringLiteral("该类型已经有会员在使用，不能删除！"));
    EXPECT_EQ(deleteCardType(db(), a, QStringLiteral("年卡")), QStringLiteral("该类型已经有会员在使用，不能删除！"));
    EXPECT_TRUE(cardTypeInUse(db(), QStringLiteral("次卡")).isEmpty());
    EXPECT_TRUE(deleteCardType(db(), b, QStringLiteral("次卡")).isEmpty());
    EXPECT_EQ(typeCount(db()), 1);
    EXPECT_EQ(storedType(db(), QStringLiteral("A")).integer(QStringLiteral("编号")), a);
}

// Adds access to the list window's grid. The grid is fetched through the global form at each call,
// so the form must exist by then.
class CardTypeWindows : public test::WindowTest {
protected:
    ui::DBGrid *grid() { return hydjszForm->DBGrid1; }
};

// The operator row is inserted with a name and no rights. openCardTypes must then show its message
// and leave the list's dataset closed.
TEST_F(CardTypeWindows, OpenerNeedsTheRight) {
    test::insertRow(db(), QStringLiteral("操作人员"), {{QStringLiteral("操作人员"), QStringLiteral("张三")}});
    setOperatorName(QStringLiteral("张三"));
    test::MessageBoxes boxes;
    openCardTypes();
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("对不起，您无权进行会员类型设置！")});
    EXPECT_FALSE(hydjszForm->ADODS_hyklx->isOpen());
}

// Goes through two refused saves and one accepted save in a single visit to the editor, which
// shows that a refusal keeps the window and its input open for correction.
TEST_F(CardTypeWindows, AddsAWeekendTypeThroughTheEditor) {
    ASSERT_TRUE(saveCardType(db(), typed(QStringLiteral("A01"), QStringLiteral("年卡")), true, 0).refusal.text.isEmpty());
    test::MessageBoxes boxes;
    int rowsAfter = -1;
    QStringList seen;
    // The handler is registered before openCardTypes because that call returns after the window
    // has been closed; code placed after it would come too late to press anything.
    test::whenShown(QStringLiteral("hydjszForm"), [&](QWidget *) {
        EXPECT_EQ(grid()->dataset()->rowCount(), 1);
        EXPECT_TRUE(grid()->isColumnHidden(0));
        EXPECT_EQ(grid()->columnWidth(2), 100);
        test::whenShown(QStringLiteral("klxszForm"), [&](QWidget *) {
            TklxszForm *f = klxszForm;
            seen << f->Edit5->text() << f->CurrencyEdit1->text() << f->MaskEdit1->displayText();
            EXPECT_TRUE(f->MaskEdit1->isVisible());
            EXPECT_FALSE(f->CheckBox8->isVisible());
            // Keys are sent one by one where the field's own filtering matters, since setText
            // bypasses a line edit's validator. "1a2" ends up as 12 visits, and the "x" in the
            // price leaves it at 0.
            QTest::keyClicks(f->Edit1, QStringLiteral("a01"));
            f->Edit2->setText(QStringLiteral("周末卡"));
            QTest::keyClicks(f->Edit3, QStringLiteral("1a2"));
            QTest::keyClicks(f->CurrencyEdit1, QStringLiteral("x"));
            f->BitBtn1->click();  // the code is taken
            EXPECT_TRUE(f->isVisible());
            // The spaces are entered on purpose: the row is looked up as W1 at the end, so the
            // code must be trimmed before it is stored.
            f->Edit1->setText(QStringLiteral(" W1 "));
            f->Edit5->clear();
            QTest::keyClicks(f->Edit5, QStringLiteral("-1.05"));  // no minus sign
            seen << f->Edit5->text();
            f->BitBtn1->click();  // a rate above 1
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(typeCount(db()), 1);
            // The tick has to come before the mode. The radio buttons are disabled until CheckBox1
            // is on, and click() on a disabled button does nothing.
            f->CheckBox1->click();
            f->RadioButton2->click();
            EXPECT_TRUE(f->CheckBox8->isVisible());
            EXPECT_FALSE(f->MaskEdit1->isVisible());
            // These two boxes are the last two digits of the mask, Saturday and Sunday, giving
            // 0000011.
            f->CheckBox7->click();
            f->CheckBox8->click();
            // Clearing the refused 1.05 makes the save go through, with the empty rate stored as
            // 1.
            f->Edit5->clear();
            f->BitBtn1->click();
        });
        hydjszForm->SpeedButton1->click();
        // The click above returns after the editor has closed, so the count already includes the
        // new row.
        rowsAfter = grid()->dataset()->rowCount();
        // Closes the list window; without it openCardTypes would not return to the checks below.
        hydjszForm->SpeedButton4->click();
    });
    openCardTypes();
    // The first three entries are the defaults of a new type; the last is what remained of "-1.05"
    // after typing.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1.00"), QStringLiteral("0.00"), QStringLiteral("10:30"), QStringLiteral("1.05")}));
    EXPECT_EQ(boxes.texts, (QStringList{QStringLiteral("该类型编号已存在！"), QStringLiteral("折扣率不能大于1！")}));
    EXPECT_EQ(boxes.captions, (QStringList{QStringLiteral("提示信息"), QStringLiteral("提示信息")}));
    EXPECT_EQ(rowsAfter, 2);
    EXPECT_FALSE(hydjszForm->ADODS_hyklx->isOpen());  // closing the window closes the list
    const Row r = storedType(db(), QStringLiteral("W1"));
    EXPECT_EQ(r.str(QStringLiteral("类型名称")), QStringLiteral("周末卡"));
    EXPECT_EQ(r.integer(QStringLiteral("有效次数")), 12);
    EXPECT_DOUBLE_EQ(r.real(QStringLiteral("售价")), 0);
    EXPECT_DOUBLE_EQ(r.real(QStringLiteral("折扣率")), 1);
    EXPECT_EQ(r.integer(QStringLiteral("时间段类型")), 2);
    EXPECT_EQ(r.str(QStringLiteral("时间3")), QStringLiteral("0000011"));
    // The time field showed 10:30 in the editor, yet nothing of it is stored, because the weekday
    // mode was chosen.
    EXPECT_TRUE(r.str(QStringLiteral("时间1")).isEmpty());
}

// Shows the editor directly, without the list window, to check which fields the window tick
// enables and that the wrapped note has enough height in both modes.
TEST_F(CardTypeWindows, TheWindowsFieldsFollowTheTickAndTheNoteIsShownWhole) {
    TklxszForm *f = klxszForm;
    QLabel *note = nullptr;
    // The note is found by the start of its text; the assertion below stops the test if no label
    // matches, before the pointer is used.
    for (QLabel *l : f->findChildren<QLabel *>())
        if (l->text().startsWith(QStringLiteral("有效次数或天数为0时"))) note = l;
    ASSERT_TRUE(note);
    f->prepareAdd();
    f->show();
    // Sizes are meaningful once the window is really on screen and laid out, so the test waits for
    // that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    const QList<QWidget *> windowFields{f->RadioButton1, f->RadioButton2, f->MaskEdit1, f->MaskEdit2, f->CheckBox2,
                                        f->CheckBox8};
    for (QWidget *w : windowFields) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    f->CheckBox1->click();
    for (QWidget *w : windowFields) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // A new type starts in the time-of-day mode, so clicking RadioButton2 first makes both clicks
    // a real change of mode.
    for (QRadioButton *mode : {f->RadioButton2, f->RadioButton1}) {
        mode->click();
        // Layout changes are posted as events; they must be processed before the note's height is
        // measured.
        QCoreApplication::processEvents();
        // heightForWidth is the height the wrapped text needs at the present width; a smaller
        // label would cut lines off.
        EXPECT_GE(note->height(), note->heightForWidth(note->width())) << mode->text().toStdString();
    }
    f->CheckBox1->click();
    EXPECT_FALSE(f->MaskEdit1->isEnabled());
    // Leaves the editor without saving.
    f->reject();
}

// Opens a stored type by double-clicking its row, compares the fields with what was saved, then
// changes the days and switches the window off.
TEST_F(CardTypeWindows, ModifyShowsTheStoredWindowAndKeepsCodeAndName) {
    CardTypeInput in = typed(QStringLiteral("D"), QStringLiteral("早卡"));
    in.price = QStringLiteral("99.5");
    in.discount = QStringLiteral("0.85");
    in.useWindow = true;
    in.from = QStringLiteral("06:00");
    in.to = QStringLiteral("10:30");
    ASSERT_TRUE(saveCardType(db(), in, true, 0).refusal.text.isEmpty());
    test::MessageBoxes boxes;
    QStringList seen;
    test::whenShown(QStringLiteral("hydjszForm"), [&](QWidget *) {
        test::whenShown(QStringLiteral("klxszForm"), [&](QWidget *) {
            TklxszForm *f = klxszForm;
            seen << f->Edit1->text() << f->Edit3->text() << f->CurrencyEdit1->text() << f->Edit5->text()
                 << f->MaskEdit1->displayText() << f->MaskEdit2->displayText();
            // Code and name are locked while modifying, so members that refer to the type by name
            // keep matching it.
            EXPECT_FALSE(f->Edit1->isEnabled());
            EXPECT_FALSE(f->Edit2->isEnabled());
            EXPECT_TRUE(f->CheckBox1->isChecked());
            EXPECT_TRUE(f->RadioButton1->isChecked());
            f->Edit4->setText(QStringLiteral("365"));
            // The box was ticked from the stored window, so this click unticks it; the save must
            // then blank the times and set the kind to 0.
            f->CheckBox1->click();
            f->BitBtn1->click();
        });
        // Column 1 is used because column 0 is hidden and has no area to click.
        const QPoint cell = grid()->visualRect(grid()->QTableView::model()->index(0, 1)).center();
        // The view accepts a double-click on the item that was pressed last, so a press on the
        // same cell comes first.
        QTest::mousePress(grid()->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell);
        hydjszForm->SpeedButton4->click();
    });
    openCardTypes();
    EXPECT_TRUE(boxes.texts.isEmpty());
    // The price 99.5 is shown with two decimals, as 99.50, while the rate 0.85 appears as it was
    // entered.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("D"), QStringLiteral("10"), QStringLiteral("99.50"), QStringLiteral("0.85"),
                                 QStringLiteral("06:00"), QStringLiteral("10:30")}));
    const Row r = storedType(db(), QStringLiteral("D"));
    EXPECT_EQ(r.str(QStringLiteral("类型名称")), QStringLiteral("早卡"));
    EXPECT_EQ(r.integer(QStringLiteral("有效天数")), 365);
    EXPECT_FALSE(r.boolean(QStringLiteral("是否有时间段")));
    EXPECT_EQ(r.integer(QStringLiteral("时间段类型")), 0);
    EXPECT_TRUE(r.str(QStringLiteral("时间1")).isEmpty());
    EXPECT_EQ(typeCount(db()), 1);
}

// Three deletions are tried: a type in use, a free type with the question cancelled, and the same
// free type confirmed. The answers are queued in the order in which the boxes appear.
TEST_F(CardTypeWindows, DeleteAsksAndRefusesATypeInUse) {
    ASSERT_TRUE(saveCardType(db(), typed(QStringLiteral("A"), QStringLiteral("年卡")), true, 0).refusal.text.isEmpty());
    ASSERT_TRUE(saveCardType(db(), typed(QStringLiteral("B"), QStringLiteral("次卡")), true, 0).refusal.text.isEmpty());
    addMember(db(), QStringLiteral("0001"), QStringLiteral("年卡"));
    test::MessageBoxes boxes;
    boxes.answer(true);   // the in-use warning
    boxes.answer(false);  // the first confirmation: cancelled
    boxes.answer(true);
    test::whenShown(QStringLiteral("hydjszForm"), [&](QWidget *) {
        // Row 0 is A, whose name a member uses. The warning replaces the question, so this click
        // takes one answer from the queue and not two.
        grid()->selectRecord(0);
        hydjszForm->SpeedButton3->click();
        grid()->selectRecord(1);
        hydjszForm->SpeedButton3->click();
        // Neither the refused nor the cancelled deletion may remove a row from the list.
        EXPECT_EQ(grid()->dataset()->rowCount(), 2);
        grid()->selectRecord(1);
        hydjszForm->SpeedButton3->click();
        EXPECT_EQ(grid()->dataset()->rowCount(), 1);
        hydjszForm->SpeedButton4->click();
    });
    openCardTypes();
    const QString ask = QStringLiteral("是否要删除当前记录？");
    // A single warning and two questions show that the in-use check comes before the confirmation.
    EXPECT_EQ(boxes.texts, (QStringList{QStringLiteral("该类型已经有会员在使用，不能删除！"), ask, ask}));
    EXPECT_EQ(boxes.captions, (QStringList{QStringLiteral("提示信息"), QStringLiteral("删除"), QStringLiteral("删除")}));
    EXPECT_EQ(typeCount(db()), 1);
    EXPECT_FALSE(storedType(db(), QStringLiteral("A")).values().isEmpty());
}

// Checks which record is current after each reload of the list. With rows A, B, C, D, modifying C
// stays on C, adding E moves to E, and deleting B at index 1 leaves A, C, D, E with C now at index
// 1.
TEST_F(CardTypeWindows, TheListStaysOnTheRowSavedOrOnTheOneAfterADeletedRow) {
    for (const char *code : {"A", "B", "C", "D"})
        ASSERT_TRUE(saveCardType(db(), typed(QString::fromUtf8(code), QString::fromUtf8(code) + QStringLiteral("卡")), true, 0)
                        .refusal.text.isEmpty());
    test::MessageBoxes boxes;  // the confirmation: OK
    QStringList current;
    // Records the code of the current row at the moment of the call, so it must run after the
    // click that changes the list has returned. It needs a current record, as the pointer is used
    // directly.
    const auto shown = [&] { current << grid()->currentRecord()->str(QStringLiteral("类型编号")); };
    test::whenShown(QStringLiteral("hydjszForm"), [&](QWidget *) {
        test::whenShown(QStringLiteral("klxszForm"), [&](QWidget *) {
            klxszForm->Edit3->setText(QStringLiteral("20"));
            klxszForm->BitBtn1->click();
        });
        grid()->selectRecord(2);
        hydjszForm->SpeedButton2->click();  // modify C
        shown();
        // The second opening of the editor gets a handler of its own, because it has to fill in a
        // new code and name instead of changing the visits.
        test::whenShown(QStringLiteral("klxszForm"), [&](QWidget *) {
            klxszForm->Edit1->setText(QStringLiteral("E"));
            klxszForm->Edit2->setText(QStringLiteral("E卡"));
            klxszForm->BitBtn1->click();
        });
        hydjszForm->SpeedButton1->click();  // add E: the new row
        shown();
        grid()->selectRecord(1);
        hydjszForm->SpeedButton3->click();  // delete B: C takes its place
        shown();
        hydjszForm->SpeedButton4->click();
    });
    openCardTypes();
    EXPECT_EQ(current, (QStringList{QStringLiteral("C"), QStringLiteral("E"), QStringLiteral("C")}));
    // The 20 replaces the 10 from typed(), which shows that the edit reached the row the list
    // stayed on.
    EXPECT_EQ(storedType(db(), QStringLiteral("C")).integer(QStringLiteral("有效次数")), 20);
    EXPECT_TRUE(storedType(db(), QStringLiteral("B")).values().isEmpty());
}
