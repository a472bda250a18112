// The shared grid's reselection after an edit or a delete, and the date fields.

#include "data/condition.h"
#include "data/dataset.h"
#include "data/records.h"
#include "support/fixtures.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QImage>
#include <QTest>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

// Members with the cards "0001" up to `count`.
void addMembers(Db &db, int count) {
    Transaction t(db);
    for (int i = 1; i <= count; ++i) test::addMember(db, QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
    t.commit();
}
}  // namespace

class SharedGrid : public test::DataTest {};

TEST_F(SharedGrid, ReopeningSelectsTheChangedRowOrTheOneThatTookItsPlace) {
    const KeyedTable types{q("会员卡类型"), q("编号")};
    for (const char *name : {"A卡", "B卡", "C卡", "D卡", "E卡"}) test::addCardType(db(), q(name), 0, 30);
    Dataset ds(db(), q("types"), q("select [编号],[类型名称] from [会员卡类型] order by [编号]"));
    ui::DBGrid grid(nullptr, q("DBGrid1"));
    grid.bind(&ds);
    ds.open();
    ds.setFilter(Condition::contains(q("类型名称"), q("卡")));
    const auto current = [&] { return grid.currentRecord() ? grid.currentRecord()->str(q("类型名称")) : QString(); };
    const auto edit = [&](const QString &name) {
        const QVariant id = grid.currentRecord()->value(q("编号"));
        Transaction t(db());
        if (name.isEmpty())
            deleteRow(db(), types, id);
        else
            updateRow(db(), types, id, {{q("类型名称"), name}});
        t.commit();
        grid.reopenAt(types.key, id);
    };

    grid.selectRecord(2);  // C卡
    edit(q("C卡改"));
    EXPECT_EQ(current(), q("C卡改"));
    EXPECT_EQ(grid.currentRecordIndex(), 2);
    edit(QString());  // deleted: the next row takes its place
    EXPECT_EQ(current(), q("D卡"));
    grid.selectRecord(3);
    edit(QString());  // the last row: the one before it
    EXPECT_EQ(current(), q("D卡"));
    EXPECT_EQ(ds.rowCount(), 3);
    EXPECT_TRUE(ds.filtered());  // the filter stays through the reopening
    grid.selectRecord(0);
    for (int i = 0; i < 3; ++i) edit(QString());
    EXPECT_EQ(grid.currentRecord(), nullptr);  // nothing left to select
}

TEST_F(SharedGrid, AListReadOnDemandReadsOnToTheRowItReselects) {
    Dataset ds(db(), q("members"), q("select [会员卡号],[会员姓名] from [会员信息] order by [会员卡号]"));
    addMembers(db(), 400);
    ui::DBGrid grid(nullptr, q("DBGrid1"));
    grid.bind(&ds);
    ds.open(Dataset::OnDemand);
    ASSERT_LT(ds.rowCount(), 350);
    grid.reopenAt(q("会员卡号"), q("0350"));
    EXPECT_EQ(grid.currentRecord()->str(q("会员卡号")), q("0350"));
    EXPECT_EQ(grid.currentRecordIndex(), 349);
    EXPECT_EQ(ds.fetchMode(), Dataset::OnDemand);
}

TEST_F(SharedGrid, ATallListReadOnDemandFillsItsWindow) {
    Dataset ds(db(), q("members"), q("select [会员卡号],[会员姓名] from [会员信息] order by [会员卡号]"));
    addMembers(db(), 400);
    ui::DBGrid grid(nullptr, q("DBGrid1"));
    grid.bind(&ds);
    ds.open(Dataset::OnDemand);
    // taller than the first rows read: the grid asks for more itself
    grid.resize(400, (Dataset::kFirstRows + 20) * grid.verticalHeader()->defaultSectionSize());
    grid.show();
    QTRY_VERIFY(ds.rowCount() > Dataset::kFirstRows);
    const QModelIndex last = grid.indexAt(QPoint(5, grid.viewport()->height() - 2));
    EXPECT_TRUE(last.isValid());
}

TEST_F(SharedGrid, RowsAreNotNumberedTheCurrentOneIsMarked) {
    Dataset ds(db(), q("members"), q("select [会员卡号],[会员姓名] from [会员信息] order by [会员卡号]"));
    addMembers(db(), 20);
    ui::DBGrid grid(nullptr, q("DBGrid1"));
    grid.bind(&ds);
    ds.open();
    grid.resize(300, 22 * grid.verticalHeader()->defaultSectionSize() + 30);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QHeaderView *rows = grid.verticalHeader();
    // dark pixels in a row's part of the header: a marker, or the digits of a number
    const auto inked = [&](int row) {
        const QImage shot = rows->viewport()->grab().toImage();
        const QRect section(0, rows->sectionViewportPosition(row), rows->width(), rows->sectionSize(row));
        for (int y = section.top() + 2; y < section.bottom() - 1; ++y)
            for (int x = 1; x < section.width() - 1; ++x)
                if (qGray(shot.pixel(x, y)) < 100) return true;
        return false;
    };
    for (int row : {0, 12, 19}) {
        SCOPED_TRACE(row);
        grid.selectRecord(row);
        QApplication::processEvents();
        EXPECT_TRUE(inked(row));
        for (int other : {0, 9, 12, 19})
            if (other != row) {
                EXPECT_FALSE(inked(other)) << other;
            }
    }
}

// Each text shows whole in its column (the font's width of it and the 2 pixels
// in from either edge), unless it is longer than any column grows.
TEST_F(SharedGrid, AColumnIsAsWideAsItsTitleAndItsTextsNeed) {
    const QString longRemark = QString(60, QChar(0x5907));
    test::insertRow(db(), q("衣柜出租"),
                    {{q("会员姓名"), q("张")}, {q("衣柜编号"), q("A1")}, {q("登记日期"), q("2027-01-04 12:30:45")},
                     {q("起始日期"), q("2027-01-04 00:00:00")}, {q("租金"), 8000}, {q("备注"), longRemark}});
    test::insertRow(db(), q("衣柜出租"), {{q("会员姓名"), q("哈他瑜伽私教会员")}, {q("备注"), q("短")}});
    Dataset ds(db(), q("rentals"), q("select * from [衣柜出租] order by [编号]"));
    ui::DBGrid grid(nullptr, q("DBGrid2"));
    grid.setColumnLayout({{q("编号"), 0, true},
                          {q("会员卡号"), 70},
                          {q("会员姓名"), 70},
                          {q("衣柜编号"), 20},
                          {q("登记日期"), 73},
                          {q("起始日期"), 70},
                          {q("租金"), 56},
                          {q("备注"), 122}});
    grid.bind(&ds);
    ds.open();
    const QFontMetrics fm(grid.font());
    const auto width = [&](const char *column) { return grid.columnWidth(int(ds.columns().indexOf(q(column)))); };
    const auto fits = [&](const char *column, const QString &text) { return fm.horizontalAdvance(text) + 4 <= width(column); };
    EXPECT_TRUE(fits("登记日期", q("2027-01-04 12:30:45")));
    EXPECT_TRUE(fits("会员姓名", q("哈他瑜伽私教会员")));
    EXPECT_TRUE(fits("租金", q("8000.00")));
    EXPECT_TRUE(fits("备注", q("短")));
    EXPECT_GE(width("衣柜编号"), grid.horizontalHeader()->sectionSizeHint(int(ds.columns().indexOf(q("衣柜编号")))));
    EXPECT_TRUE(fits("起始日期", q("2027-01-04")));
    EXPECT_LT(width("起始日期"), fm.horizontalAdvance(q("2027-01-04 00:00:00")));  // a date is shown without its time
    EXPECT_EQ(width("会员卡号"), 70);
    EXPECT_EQ(width("备注"), ui::DBGrid::kWidestFit);  // a long remark stops there
    // the widths follow the rows shown
    ds.setFilter(Condition::equals(q("备注"), q("短")));
    EXPECT_EQ(width("登记日期"), 73);
    EXPECT_EQ(width("备注"), 122);
    // and the grid asks for room for all of them
    int columns = 0;
    for (int c = 0; c < ds.columnCount(); ++c)
        if (!grid.isColumnHidden(c)) columns += grid.columnWidth(c);
    EXPECT_GT(grid.sizeHint().width(), columns + grid.verticalHeader()->width());
}

class DateFields : public test::DataTest {};

TEST_F(DateFields, ARefusedEmptyDateCannotBeTypedOrSteppedTo) {
    QWidget window;
    QDateEdit *e = ui::dateEdit(&window, q("DateEdit1"));
    ui::setDate(e, QDate(2026, 3, 4));
    QTest::keyClick(e, Qt::Key_Delete);
    EXPECT_TRUE(ui::dateOf(e).isValid());
    // The lowest date the field holds, stepped down, typed below: still a date.
    ui::setDate(e, QDate(1752, 9, 15));
    e->stepBy(-3);
    EXPECT_EQ(ui::dateOf(e), QDate(1752, 9, 15));
    // A row without a date shows none and keeps it until a date is chosen.
    ui::setDate(e, QDate());
    EXPECT_FALSE(ui::dateOf(e).isValid());
    e->stepBy(1);
    EXPECT_EQ(ui::dateOf(e), test::kToday);
    ui::setDate(e, QDate(1752, 9, 15));
    e->stepBy(-1);
    EXPECT_TRUE(ui::dateOf(e).isValid());
}

TEST_F(DateFields, TypingLeavesTheDateThatIsShownAndAnAllowedFieldEmpties) {
    QWidget window;
    QDateEdit *from = ui::dateEdit(&window, q("DateEdit1"), ui::EmptyDate::Allowed);
    QDateEdit *to = ui::dateEdit(&window, q("DateEdit2"), ui::EmptyDate::Allowed);
    window.show();
    ui::setDate(to, QDate(2026, 2, 1));
    to->setFocus();
    to->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(to, q("30"));  // no 30 February
    QTest::keyClick(to, Qt::Key_Return);
    ASSERT_TRUE(ui::dateOf(to).isValid());
    EXPECT_EQ(to->text(), ui::dateOf(to).toString(q("yyyy-MM-dd")));
    to->setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClicks(to, q("12"));
    to->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(to, q("21"));
    QTest::keyClick(to, Qt::Key_Return);
    EXPECT_EQ(ui::dateOf(to), QDate(2026, 12, 21));

    ui::setDate(from, QDate(2026, 12, 1));
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Delete);
    EXPECT_FALSE(ui::dateOf(from).isValid());
    EXPECT_EQ(from->text().trimmed(), QString());

    // The fields' values bound as dates: an empty end is open, the last day whole.
    test::addMember(db(), q("1"), {{q("加入时间"), q("2026-12-21 23:59:59")}});
    test::addMember(db(), q("2"), {{q("加入时间"), q("2026-12-22 00:00:00")}});
    test::addMember(db(), q("3"), {{q("加入时间"), q("2020-01-01 00:00:00")}});
    const Condition::Sql where = Condition::dateRange(q("加入时间"), ui::dateOf(from), ui::dateOf(to)).where();
    const Rows r = db().query(narrowed(q("select [会员卡号],[加入时间] from [会员信息] order by [会员卡号]"), where), where.params);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.rows[0].str(q("会员卡号")), q("1"));
    EXPECT_EQ(r.rows[1].str(q("会员卡号")), q("3"));

    // An empty field that is typed into or stepped starts from today.
    from->stepBy(-1);
    EXPECT_EQ(ui::dateOf(from), test::kToday);
}
