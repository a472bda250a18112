#pragma once
// Conditions on rows: the filters of the lists and queries, written once and
// used either on the rows a dataset holds or as an SQL where clause with
// bound parameters. Both give the same answer for every stored value.
//
// Text is compared literally (quotes, "%", "_", "*", "[" are ordinary
// characters) and without regard to the case of A-Z, as the columns'
// collation (NOCASE) and every lookup of the program compare.

#include "data/db.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

namespace yoga {

class Condition {
public:
    // No condition: every row.
    Condition() = default;

    // A text cell that contains the text; an empty text imposes nothing.
    static Condition contains(const QString &column, const QString &text);
    // Exact equality. A text value matches text cells equal to it ("VIP"
    // never matches "VIP金卡"); a number matches cells holding that number.
    static Condition equals(const QString &column, const QVariant &value);
    // Every row that equals() does not take, Null cells included.
    static Condition notEquals(const QString &column, const QVariant &value);
    // Neither Null nor the empty text.
    static Condition notEmpty(const QString &column);
    // A stored date or date-time ("yyyy-MM-dd ...") from the first day to
    // the last, the last day whole whatever the time; an invalid end is open.
    // A cell not in the stored form is in no range.
    static Condition dateRange(const QString &column, const QDate &from, const QDate &to);
    // A text cell between the two texts, both included ("mm-dd" birthdays:
    // "12-20" to "01-10" holds nothing); an empty end is open.
    static Condition textRange(const QString &column, const QString &low, const QString &high);

    // Every one of the conditions, or any one of them (an OR-group inside an
    // AND is allOf({anyOf({a, b}), c})). An empty group imposes nothing, and
    // an empty condition inside a group is left out of it.
    static Condition allOf(const QVector<Condition> &parts);
    static Condition anyOf(const QVector<Condition> &parts);

    bool isEmpty() const { return !node; }

    // The clause for "where" and its parameters, named prefix1, prefix2, ...
    // so that they never meet the statement's own. Column names are code
    // constants, never typed text.
    struct Sql {
        QString text;  // "1" for no condition
        Params params;
    };
    Sql where(const QString &prefix = QStringLiteral("cw")) const;

    struct Node;
    const Node *root() const { return node.get(); }

private:
    explicit Condition(std::shared_ptr<const Node> n) : node(std::move(n)) {}
    std::shared_ptr<const Node> node;
};

// A condition resolved against the columns of a result, to test its rows.
// A column the result does not have holds Null in every row.
class RowTest {
public:
    RowTest(const Condition &condition, const QStringList &columns);
    bool operator()(const QVector<QVariant> &values) const;
    bool operator()(const Row &row) const { return (*this)(row.values()); }

    struct Compiled;

private:
    std::shared_ptr<const Compiled> compiled;
};

// "select * from (sql) where clause": a statement narrowed by a condition
// on its result columns, in the statement's own order.
QString narrowed(const QString &sql, const Condition::Sql &where);

// A table or column name of the code as SQL text: "[name]". Throws DbError
// on a name that brackets cannot hold.
QString sqlName(const QString &name);

}  // namespace yoga
