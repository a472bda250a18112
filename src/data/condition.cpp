/*
 * Holds filter conditions as a tree and evaluates them in two ways. Condition::where walks the
 * tree through Builder into an SQL clause with bound parameters; RowTest compiles it against a
 * column list and tests rows in memory. The two paths share normalised, folded and dayAfter and
 * are meant to agree, so a change to what a kind means belongs in both Builder::sql and
 * Compiled::test. Nodes are constant once built, which lets copies of a Condition share them.
 */
#include "data/condition.h"

#include <algorithm>

namespace yoga {

// One node of the tree. Its kind decides which of the other fields count; the rest keep their
// empty defaults.
struct Condition::Node {
    enum Kind { All, Any, Contains, Equals, NotEquals, NotEmpty, DateRange, TextRange } kind;
    QString column;
    QVariant value;          // Equals, NotEquals
    QString text, low, high;  // Contains; TextRange
    QDate from, to;          // DateRange
    QVector<Condition> parts;  // All, Any
};

namespace {
using Node = Condition::Node;

// The initialisers are positional, so kind and column must stay the first two fields of Node. The
// factories below fill in what their kind needs.
Condition::Node leaf(Node::Kind kind, const QString &column) {
    Node n{kind, column, {}, {}, {}, {}, {}, {}, {}};
    return n;
}

enum class ValueKind { None, Text, Number };

// Sorts by the type of the value, not by its content: the text "12" is Text and equals a text
// cell, never the number 12. Dates come out as Text, which fits normalised turning them into their
// stored text.
ValueKind kindOf(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::UnknownType: return ValueKind::None;
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
        return ValueKind::Number;
    default: return ValueKind::Text;
    }
}

// The value as it is bound and compared: bool as -1/0 (the stored form),
// dates in the stored text form, other numbers as they are.
QVariant normalised(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return qlonglong(v.toBool() ? -1 : 0);
    case QMetaType::QDate: return dateText(v.toDate());
    case QMetaType::QDateTime: return dateTimeText(v.toDateTime());
    case QMetaType::Double: case QMetaType::Float: return v.toDouble();
    // The remaining integer types all widen to qlonglong, so a compiled number is either LongLong
    // or Double and equal() has just those two to handle.
    default: return kindOf(v) == ValueKind::Number ? QVariant(v.toLongLong()) : QVariant(v.toString());
    }
}

// SQLite's NOCASE: only A-Z fold.
inline char16_t fold(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

QString folded(const QString &s) {
    QString out = s;
    for (QChar &c : out) c = QChar(fold(c.unicode()));
    return out;
}

bool foldedEqual(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (fold(a[i].unicode()) != fold(b[i].unicode())) return false;
    return true;
}

// needle is folded already.
bool foldedContains(QStringView hay, QStringView needle) {
    // A needle longer than the text makes last negative, for example 3 - 5 = -2, and the loop
    // never runs. This relies on qsizetype being signed.
    const qsizetype n = needle.size(), last = hay.size() - n;
    for (qsizetype i = 0; i <= last; ++i) {
        qsizetype k = 0;
        while (k < n && fold(hay[i + k].unicode()) == needle[k].unicode()) ++k;
        if (k == n) return true;
    }
    return false;
}

// Code-point order (the byte order of UTF-8, which SQLite compares) after
// folding A-Z: UTF-16 units differ from it only between surrogates and
// U+E000..U+FFFF.
inline int rank(char16_t c) {
    // Surrogates move up and the units above them move down into the gap: 0xD800 becomes 0xF800,
    // 0xE000 becomes 0xD800 and 0xFFFF becomes 0xF7FF. A character beyond U+FFFF thus ranks after
    // all the single-unit ones.
    if (c >= 0xD800) return c >= 0xE000 ? c - 0x800 : c + 0x2000;
    return c;
}

int foldedCompare(QStringView a, QStringView b) {
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int x = rank(fold(a[i].unicode())), y = rank(fold(b[i].unicode()));
        if (x != y) return x < y ? -1 : 1;
    }
    // When the common part is equal the shorter text comes first, so "12" sorts before "12-20".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The leading "yyyy-MM-dd" of the stored date form, as the SQL glob tests it.
bool storedDateShape(QStringView s) {
    // Only the first ten characters are looked at, so a date-time passes too. The shape is tested
    // and not the calendar: "2024-99-99" passes here as it does in the glob.
    if (s.size() < 10) return false;
    for (int i = 0; i < 10; ++i) {
        const char16_t c = s[i].unicode();
        if (i == 4 || i == 7 ? c != u'-' : (c < u'0' || c > u'9')) return false;
    }
    return true;
}

// The end of a date range: the next day's midnight, none past year 9999
// (the stored form has four-digit years).
QDate dayAfter(const QDate &to) {
    // The result is an exclusive bound: for 2024-02-29 it is 2024-03-01, and a lesson at 23:59 on
    // the 29th still lies below it. An invalid result means the range has no upper end, and both
    // callers then leave the test out.
    if (!to.isValid()) return {};
    const QDate next = to.addDays(1);
    return next.year() > 9999 ? QDate() : next;
}

QString quoted(const QString &column) { return sqlName(column); }

// Collects the parameters while the clause text is being built. One counter runs through the whole
// tree, so nested groups never reuse a name: the prefix "cw" gives cw1, cw2 and so on.
struct Builder {
    QString prefix;
    Params params;
    int counter = 0;

    QString bind(const QVariant &v) {
        const QString name = prefix + QString::number(++counter);
        // The parameter is listed without the colon that its place in the SQL text carries.
        params.append({name, v});
        return QLatin1Char(':') + name;
    }

    // The typeof test keeps text and numbers apart whatever conversions SQLite would make. It also
    // makes the clause false rather than NULL on a Null cell, and NotEquals depends on that: "not
    // NULL" is NULL again and would lose the row.
    QString equalsSql(const Node &n) {
        const QString c = quoted(n.column);
        switch (kindOf(n.value)) {
        case ValueKind::None: return QStringLiteral("0");
        case ValueKind::Number:
            return QStringLiteral("(typeof(%1) in ('integer','real') and %1=%2)").arg(c, bind(normalised(n.value)));
        case ValueKind::Text:
            return QStringLiteral("(typeof(%1)='text' and %1=%2 collate nocase)").arg(c, bind(normalised(n.value)));
        }
        return {};
    }

    QString sql(const Node &n) {
        // Group nodes have no column, and sqlName throws on an empty name, so they must not reach
        // it.
        const QString c = n.column.isEmpty() ? QString() : quoted(n.column);
        switch (n.kind) {
        case Node::All:
        case Node::Any: {
            QStringList out;
            for (const Condition &p : n.parts)
                if (p.root()) out << sql(*p.root());
            // A group left without parts imposes nothing, for Any as well as All. Compiled::test
            // gives the same answer through parts.isEmpty().
            if (out.isEmpty()) return QStringLiteral("1");
            return QLatin1Char('(') + out.join(n.kind == Node::All ? QStringLiteral(" and ") : QStringLiteral(" or ")) +
                   QLatin1Char(')');
        }
        case Node::Contains: {
            if (n.text.isEmpty()) return QStringLiteral("1");
            // The needle is folded here because lower() in the clause folds only the cell.
            // SQLite's built-in lower() changes A-Z alone, the same letters as fold.
            const QString needle = folded(n.text);
            // Without a letter to fold (a card number, a Chinese name) the
            // cell is searched as it is: lower() would copy every cell read.
            const bool letters = std::any_of(needle.cbegin(), needle.cend(),
                                             [](QChar ch) { return ch.unicode() >= u'a' && ch.unicode() <= u'z'; });
            const QString test = letters ? QStringLiteral("(typeof(%1)='text' and instr(lower(%1),%2)>0)")
                                         : QStringLiteral("(typeof(%1)='text' and instr(%1,%2)>0)");
            return test.arg(c, bind(needle));
        }
        case Node::Equals: return equalsSql(n);
        case Node::NotEquals: return QStringLiteral("(not ") + equalsSql(n) + QLatin1Char(')');
        case Node::NotEmpty:
            return QStringLiteral("(typeof(%1)<>'null' and not (typeof(%1)='text' and %1=''))").arg(c);
        case Node::DateRange: {
            // The glob lets only the stored form through. From there text comparison follows the
            // calendar, since year, month and day have fixed widths and stand in that order.
            QString s = QStringLiteral("(typeof(%1)='text' and %1 glob '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'").arg(c);
            if (n.from.isValid()) s += QStringLiteral(" and %1>=%2").arg(c, bind(n.from));
            if (const QDate end = dayAfter(n.to); end.isValid()) s += QStringLiteral(" and %1<%2").arg(c, bind(end));
            return s + QLatin1Char(')');
        }
        case Node::TextRange: {
            QString s = QStringLiteral("(typeof(%1)='text'").arg(c);
            // An empty end adds no test, so with both ends empty any text cell passes, but a Null
            // or a number still fails.
            if (!n.low.isEmpty()) s += QStringLiteral(" and %1>=%2 collate nocase").arg(c, bind(n.low));
            if (!n.high.isEmpty()) s += QStringLiteral(" and %1<=%2 collate nocase").arg(c, bind(n.high));
            return s + QLatin1Char(')');
        }
        }
        return QStringLiteral("1");
    }
};
}  // namespace

Condition Condition::contains(const QString &column, const QString &text) {
    Node n = leaf(Node::Contains, column);
    n.text = text;
    return Condition(std::make_shared<const Node>(std::move(n)));
}

Condition Condition::equals(const QString &column, const QVariant &value) {
    Node n = leaf(Node::Equals, column);
    n.value = value;
    return Condition(std::make_shared<const Node>(std::move(n)));
}

Condition Condition::notEquals(const QString &column, const QVariant &value) {
    Node n = leaf(Node::NotEquals, column);
    n.value = value;
    return Condition(std::make_shared<const Node>(std::move(n)));
}

Condition Condition::notEmpty(const QString &column) {
    return Condition(std::make_shared<const Node>(leaf(Node::NotEmpty, column)));
}

Condition Condition::dateRange(const QString &column, const QDate &from, const QDate &to) {
    Node n = leaf(Node::DateRange, column);
    n.from = from;
    n.to = to;
    return Condition(std::make_shared<const Node>(std::move(n)));
}

Condition Condition::textRange(const QString &column, const QString &low, const QString &high) {
    Node n = leaf(Node::TextRange, column);
    n.low = low;
    n.high = high;
    return Condition(std::make_shared<const Node>(std::move(n)));
}

Condition Condition::allOf(const QVector<Condition> &parts) {
    Node n = leaf(Node::All, QString());
    n.parts = parts;
    return Condition(std::make_shared<const Node>(std::move(n)));
}

Condition Condition::anyOf(const QVector<Condition> &parts) {
    Node n = leaf(Node::Any, QString());
    n.parts = parts;
    return Condition(std::make_shared<const Node>(std::move(n)));
}

Condition::Sql Condition::where(const QString &prefix) const {
    // A condition without a node yields the bare "1" that narrowed recognises.
    if (!node) return {QStringLiteral("1"), {}};
    Builder b{prefix, {}, 0};
    QString text = b.sql(*node);
    return {std::move(text), std::move(b.params)};
}

QString sqlName(const QString &name) {
    // A closing bracket inside the name would end the quoting early and the rest would be read as
    // SQL; SQLite has no escape for it within brackets.
    if (name.isEmpty() || name.contains(u']')) throw DbError(QStringLiteral("名称不合法：") + name);
    return QLatin1Char('[') + name + QLatin1Char(']');
}

QString narrowed(const QString &sql, const Condition::Sql &where) {
    // Nothing to narrow, so the statement runs unwrapped. Otherwise the outer select sees result
    // columns, which lets a condition name an alias or a computed column.
    if (where.text == QLatin1String("1")) return sql;
    return QStringLiteral("select * from (") + sql + QStringLiteral(") where ") + where.text;
}

// ---- client side ----

struct RowTest::Compiled {
    Node::Kind kind;
    // Stays -1 when the result lacks the column; test() then reads an invalid QVariant, which
    // stands for Null.
    int column = -1;
    ValueKind valueKind = ValueKind::None;
    QVariant value;
    QString text, low, high;  // folded needle; range ends
    QString fromText, toText;  // DateRange bounds in the stored form
    QVector<Compiled> parts;

    bool equal(const QVariant &cell) const {
        switch (valueKind) {
        case ValueKind::None: return false;
        case ValueKind::Text:
            return cell.typeId() == QMetaType::QString && foldedEqual(cell.toString(), value.toString());
        case ValueKind::Number: {
            const int t = cell.typeId();
            if (t != QMetaType::LongLong && t != QMetaType::Double) return false;
            // Two integers are compared as integers, because double cannot tell 9007199254740993
            // from 9007199254740992. A mixed pair goes through double, so a cell of 5.0 equals 5.
            if (t == QMetaType::LongLong && value.typeId() == QMetaType::LongLong)
                return cell.toLongLong() == value.toLongLong();
            return cell.toDouble() == value.toDouble();
        }
        }
        return false;
    }

    // Evaluates the node on one row, going down into the parts of a group and stopping at the
    // first part that settles it. A row shorter than the column list reads as Null in the missing
    // places.
    bool test(const QVector<QVariant> &row) const {
        static const QVariant none;
        const QVariant &cell = column >= 0 && column < row.size() ? row.at(column) : none;
        switch (kind) {
        case Node::All:
            for (const Compiled &p : parts)
                if (!p.test(row)) return false;
            return true;
        case Node::Any:
            for (const Compiled &p : parts)
                if (p.test(row)) return true;
            return parts.isEmpty();
        case Node::Contains:
            if (text.isEmpty()) return true;
            return cell.typeId() == QMetaType::QString && foldedContains(cell.toString(), text);
        case Node::Equals: return equal(cell);
        // A Null cell, or one of another type, is not equal to the value and therefore passes.
        case Node::NotEquals: return !equal(cell);
        case Node::NotEmpty:
            return cell.isValid() && !(cell.typeId() == QMetaType::QString && cell.toString().isEmpty());
        case Node::DateRange: {
            if (cell.typeId() != QMetaType::QString) return false;
            const QString s = cell.toString();
            if (!storedDateShape(s)) return false;
            if (!fromText.isEmpty() && s < fromText) return false;
            // The upper bound is the start of the following day and is itself excluded.
            if (!toText.isEmpty() && !(s < toText)) return false;
            return true;
        }
        case Node::TextRange: {
            if (cell.typeId() != QMetaType::QString) return false;
            const QString s = cell.toString();
            if (!low.isEmpty() && foldedCompare(s, low) < 0) return false;
            if (!high.isEmpty() && foldedCompare(s, high) > 0) return false;
            return true;
        }
        }
        return true;
    }
};

namespace {
// Resolves names to positions and brings the values into comparable form once, so that testing
// many rows repeats none of it.
RowTest::Compiled compile(const Node &n, const QStringList &columns) {
    RowTest::Compiled c;
    c.kind = n.kind;
    // Names match without regard to case. The loop does not stop at a match, so of several columns
    // with the same name the last one counts.
    for (int i = 0; i < columns.size() && !n.column.isEmpty(); ++i)
        if (columns.at(i).compare(n.column, Qt::CaseInsensitive) == 0) c.column = i;
    c.valueKind = kindOf(n.value);
    c.value = c.valueKind == ValueKind::None ? QVariant() : normalised(n.value);
    c.text = folded(n.text);
    c.low = n.low;
    c.high = n.high;
    // A bound that is not set stays empty, which test() reads as an open end.
    if (n.from.isValid()) c.fromText = dateText(n.from);
    if (const QDate end = dayAfter(n.to); end.isValid()) c.toText = dateText(end);
    // Parts without a node are left out, as in Builder::sql; a group made only of such parts ends
    // up empty and passes every row.
    for (const Condition &p : n.parts)
        if (p.root()) c.parts.append(compile(*p.root(), columns));
    return c;
}
}  // namespace

RowTest::RowTest(const Condition &condition, const QStringList &columns) {
    // The compiled form holds column positions, so a RowTest fits only results with this column
    // list. It stays null for an empty condition, and every row then passes.
    if (condition.root()) compiled = std::make_shared<const Compiled>(compile(*condition.root(), columns));
}

bool RowTest::operator()(const QVector<QVariant> &values) const { return !compiled || compiled->test(values); }

}  // namespace yoga
