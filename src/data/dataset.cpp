/*
 * Runs a named SQL statement, holds the rows it returns and feeds them to grids through a
 * read-only model. Opening reads either every row or a first screen, with a cursor kept for the
 * rest. A filter is either put into the statement or kept as a list of indexes into the held rows,
 * so visible row numbers and held row numbers can differ. Signals tell the model when rows are
 * replaced or appended, and the append pair must surround the growth of the rows.
 */
#include "data/dataset.h"

#include "data/money.h"

#include <QSignalBlocker>

#include <limits>

namespace yoga {

Dataset::Dataset(Db &d, QString n, QString s, QObject *parent)
    : QObject(parent), db(d), datasetName(std::move(n)), commandText(std::move(s)) {
    setObjectName(datasetName);
}

// Parameters go with the old statement, so set the new ones after this call; the filter stays.
void Dataset::setSql(const QString &sql) {
    close();
    commandText = sql;
    params.clear();
}

// A name already present is overwritten, so no parameter is bound twice. The rows held do not
// change until the next open.
void Dataset::setParam(const QString &name, const QVariant &value) {
    for (Param &p : params)
        if (p.name == name) {
            p.value = value;
            return;
        }
    params.append({name, value});
}

void Dataset::setParams(const Params &ps) {
    for (const Param &p : ps) setParam(p.name, p.value);
}

void Dataset::open(Fetch how) {
    fetch = how;
    cursor.reset();
    allRows.clear();
    visible.clear();
    if (inStatement()) {
        // The filter's parameters carry their own prefix and can be joined to the statement's.
        // Rows read this way have all passed, so `visible` stays empty and row numbers index
        // allRows directly.
        const Condition::Sql where = filterCondition.where();
        cursor = std::make_unique<Cursor>(db, narrowed(commandText, where), params + where.params);
        cols = cursor->columns();
        dates = cursor->dateColumns();
        allRows = cursor->next(kFirstRows);
    } else if (fetch == OnDemand) {
        cursor = std::make_unique<Cursor>(db, commandText, params);
        cols = cursor->columns();
        dates = cursor->dateColumns();
        allRows = cursor->next(kFirstRows);
    } else {
        Rows r = db.query(commandText, params);
        cols = r.columns;
        dates = db.dateColumns(commandText);
        allRows = std::move(r.rows);
    }
    opened = true;
    // Must follow the assignment of cols, against which the filter is resolved, and precede the
    // signal, whose listeners ask for the row count.
    applyFilter();
    Q_EMIT reset();
}

void Dataset::reopen() { open(fetch); }

void Dataset::openWith(const Dataset &source) {
    cursor.reset();
    // With AllRows the filter is tested on the copied rows, even where filterPlace is InStatement.
    // A later reopen() runs this dataset's own statement in full. From an OnDemand source only the
    // rows read so far are copied.
    fetch = AllRows;
    cols = source.cols;
    dates = source.dates;
    allRows = source.allRows;
    opened = true;
    applyFilter();
    Q_EMIT reset();
}

void Dataset::close() {
    cursor.reset();
    // Closing a dataset that holds nothing sends no reset.
    if (!opened && allRows.isEmpty()) return;
    allRows.clear();
    visible.clear();
    opened = false;
    Q_EMIT reset();
}

bool Dataset::canFetchMore() const { return cursor && !cursor->atEnd(); }

int Dataset::fetchMore(int rows) {
    // Filtered, the rows read on are tested as they come, until `rows` more
    // pass or the statement ends: a search reads only as far as it must.
    const int first = rowCount();
    QVector<Row> more;
    QVector<int> passing;
    const RowTest passes(filterCondition, columns());
    while (canFetchMore() && int(indexed() ? passing.size() : more.size()) < rows) {
        // Filtered, whole chunks are read because it is unknown how many rows will pass;
        // unfiltered, just the number still lacking.
        const int wanted = indexed() ? kChunkRows : rows - int(more.size());
        const QVector<Row> chunk = cursor->next(wanted);
        for (const Row &r : chunk) {
            // The index the row will have once `more` is joined to allRows: with 40 rows held, the
            // third row of the first chunk gets 42.
            if (indexed() && passes(r)) passing.append(int(allRows.size() + more.size()));
            more.append(r);
        }
    }
    if (more.isEmpty()) return 0;
    const int added = indexed() ? int(passing.size()) : int(more.size());
    // Sent while rowCount() still gives the old value, as beginInsertRows requires, and skipped
    // when no visible row is added, since an empty range is not valid there.
    if (added > 0) Q_EMIT rowsAboutToBeAppended(first, first + added - 1);
    allRows += std::move(more);
    visible += passing;
    if (added > 0) Q_EMIT rowsAppended();
    return added;
}

void Dataset::fetchAll() { fetchMore(std::numeric_limits<int>::max()); }

int Dataset::find(const Condition &test, int from) {
    const RowTest passes(test, columns());
    for (int i = qMax(from, 0);; ++i) {
        // A filtered fetchMore returns 0 only after reading to the end, so 0 here means there are
        // no further visible rows to test.
        while (i >= rowCount())
            if (fetchMore() == 0) return -1;
        if (passes(row(i))) return i;
    }
}

int Dataset::rowCount() const { return indexed() ? visible.size() : allRows.size(); }

const Row &Dataset::row(int i) const { return indexed() ? allRows.at(visible.at(i)) : allRows.at(i); }

const QStringList &Dataset::columns() const {
    static const QStringList none;
    return cols ? *cols : none;
}

void Dataset::setFilter(const Condition &filter) {
    // Only this combination needs the database again, also when the filter is cleared: the rows
    // held are just those the old filter let through.
    const bool readAgain = opened && fetch == OnDemand && filterPlace == InStatement;
    filterCondition = filter;
    if (readAgain) {
        open(OnDemand);
        return;
    }
    applyFilter();
    Q_EMIT reset();
}

void Dataset::setFilter(const QVector<FilterTerm> &terms, bool anyTerm) {
    QVector<Condition> parts;
    for (const FilterTerm &t : terms) parts.append(Condition::contains(t.column, t.text));
    // An empty list of terms gives no condition, so every row shows. A term with empty text is
    // left out of its group, so with anyTerm a blank box beside a filled one does not let every
    // row in.
    setFilter(parts.isEmpty() ? Condition() : anyTerm ? Condition::anyOf(parts) : Condition::allOf(parts));
}

void Dataset::clearFilter() { setFilter(Condition()); }

void Dataset::setValue(int i, const QString &column, const QVariant &value) {
    const int c = columns().indexOf(column);
    if (c < 0 || i < 0 || i >= rowCount()) throw DbError(QStringLiteral("没有这个字段：") + column);
    allRows[filtered() ? visible.at(i) : i].values()[c] = value;
    Q_EMIT rowChanged(i);
}

void Dataset::applyFilter() {
    visible.clear();
    if (!indexed()) return;
    const RowTest passes(filterCondition, columns());
    for (int r = 0; r < allRows.size(); ++r)
        if (passes(allRows[r])) visible.append(r);
    // Read on until a screen of rows passes, so the grid is never left short.
    const int short_ = kFirstRows - int(visible.size());
    if (short_ > 0 && canFetchMore()) {
        const QSignalBlocker quiet(this);  // the caller's reset covers these rows
        fetchMore(short_);
    }
}

DatasetModel::DatasetModel(QObject *parent) : QAbstractTableModel(parent) {}

void DatasetModel::setDataset(Dataset *d) {
    beginResetModel();
    // Without this the previous dataset would go on resetting and inserting rows in a model that
    // no longer shows it.
    for (const QMetaObject::Connection &c : conns) disconnect(c);
    conns.clear();
    // The model does not own the dataset, which must stay alive while it is set here.
    ds = d;
    if (ds) {
        conns << connect(ds, &Dataset::reset, this, [this] {
            beginResetModel();
            endResetModel();
        });
        conns << connect(ds, &Dataset::rowsAboutToBeAppended, this,
                         [this](int first, int last) { beginInsertRows({}, first, last); });
        conns << connect(ds, &Dataset::rowsAppended, this, [this] { endInsertRows(); });
        conns << connect(ds, &Dataset::rowChanged, this,
                         [this](int row) { Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1)); });
    }
    endResetModel();
}

bool DatasetModel::canFetchMore(const QModelIndex &parent) const {
    return !parent.isValid() && ds && ds->canFetchMore();
}

void DatasetModel::fetchMore(const QModelIndex &parent) {
    if (!parent.isValid() && ds) ds->fetchMore();
}

int DatasetModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() || !ds ? 0 : ds->rowCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() || !ds ? 0 : ds->columnCount();
}

QString DatasetModel::displayText(const QVariant &v, bool dateColumn) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double) {
        // Fifteen significant digits hide binary rounding: a sum stored as 0.30000000000000004
        // shows as 0.3.
        return QString::number(v.toDouble(), 'g', 15);
    }
    if (dateColumn && v.typeId() == QMetaType::QString) {
        // Stored dates carry a midnight time that grids do not show.
        const QString s = v.toString();
        // "2024-03-05 00:00:00" shows as "2024-03-05", while "2024-03-05 14:30:00" keeps its time.
        // The length and date checks leave other text that merely ends like midnight untouched.
        if (s.size() == 19 && s.endsWith(QLatin1String(" 00:00:00")) && parseDate(s.left(10)).isValid()) return s.left(10);
        return s;
    }
    return v.toString();
}

QString DatasetModel::displayText(const QString &column, const QVariant &v, bool dateColumn) {
    if (isMoneyColumn(column) && !v.isNull()) {
        // Text in a money column that is not a number falls through and is shown as stored, not as
        // a zero amount.
        bool number = false;
        const double yuan = v.toDouble(&number);
        if (number) return moneyText(yuan);
    }
    return displayText(v, dateColumn);
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const {
    if (!ds || !index.isValid() || index.row() >= ds->rowCount()) return {};
    const QVariant &v = ds->row(index.row()).at(index.column());
    const QString &column = ds->columns().at(index.column());
    if (role == Qt::DisplayRole) return displayText(column, v, ds->isDateColumn(index.column()));
    if (role == Qt::TextAlignmentRole)
        return int(isMoneyColumn(column) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    // Gives callers the stored value without the display formatting.
    if (role == Qt::UserRole) return v;
    return {};
}

QVariant DatasetModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Vertical) return {};
    if (role != Qt::DisplayRole || !ds) return QAbstractTableModel::headerData(section, o, role);
    // value() gives an empty caption for a section beyond the columns, as when the dataset has not
    // been opened.
    return ds->columns().value(section);
}

}  // namespace yoga
