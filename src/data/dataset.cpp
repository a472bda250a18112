#include "data/dataset.h"

#include <QRegularExpression>

namespace yoga {

Dataset::Dataset(Db &d, QString n, QString s, QObject *parent)
    : QObject(parent), db(d), datasetName(std::move(n)), commandText(std::move(s)) {
    setObjectName(datasetName);
}

void Dataset::setSql(const QString &sql) {
    close();
    commandText = sql;
    params.clear();
}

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

void Dataset::open() {
    Rows r = db.query(commandText, params);
    cols = r.columns;
    allRows = std::move(r.rows);
    opened = true;
    applyFilter();
    Q_EMIT reset();
}

void Dataset::openWith(const Dataset &source) {
    cols = source.cols;
    allRows = source.allRows;
    opened = true;
    applyFilter();
    Q_EMIT reset();
}

void Dataset::close() {
    if (!opened && allRows.isEmpty()) return;
    allRows.clear();
    visible.clear();
    opened = false;
    Q_EMIT reset();
}

int Dataset::rowCount() const { return filterTerms.isEmpty() ? allRows.size() : visible.size(); }

const Row &Dataset::row(int i) const { return filterTerms.isEmpty() ? allRows.at(i) : allRows.at(visible.at(i)); }

const QStringList &Dataset::columns() const {
    static const QStringList none;
    return cols ? *cols : none;
}

void Dataset::setFilter(const QVector<FilterTerm> &terms, bool anyTerm) {
    filterTerms = terms;
    filterAny = anyTerm;
    applyFilter();
    Q_EMIT reset();
}

void Dataset::clearFilter() { setFilter({}); }

void Dataset::applyFilter() {
    visible.clear();
    if (filterTerms.isEmpty()) return;
    QVector<int> idx;
    for (const FilterTerm &t : filterTerms) {
        int c = -1;
        if (cols)
            for (int i = 0; i < cols->size(); ++i)
                if (cols->at(i).compare(t.column, Qt::CaseInsensitive) == 0) c = i;
        idx.append(c);
    }
    for (int r = 0; r < allRows.size(); ++r) {
        // "and": the first miss drops the row; "or": the first hit keeps it.
        bool keep = !filterAny;
        for (int k = 0; k < filterTerms.size(); ++k) {
            const int c = idx[k];
            const QString cell = c < 0 ? QString() : DatasetModel::displayText(allRows[r].at(c));
            if (cell.contains(filterTerms[k].text, Qt::CaseInsensitive) == filterAny) {
                keep = filterAny;
                break;
            }
        }
        if (keep) visible.append(r);
    }
}

DatasetModel::DatasetModel(QObject *parent) : QAbstractTableModel(parent) {}

void DatasetModel::setDataset(Dataset *d) {
    beginResetModel();
    if (conn) disconnect(conn);
    ds = d;
    if (ds)
        conn = connect(ds, &Dataset::reset, this, [this] {
            beginResetModel();
            endResetModel();
        });
    endResetModel();
}

int DatasetModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() || !ds ? 0 : ds->rowCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() || !ds ? 0 : ds->columnCount();
}

QString DatasetModel::displayText(const QVariant &v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double) {
        return QString::number(v.toDouble(), 'g', 15);
    }
    if (v.typeId() == QMetaType::QString) {
        // Stored dates carry a midnight time that grids do not show.
        static const QRegularExpression midnight(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} 00:00:00$"));
        const QString s = v.toString();
        if (s.size() == 19 && midnight.match(s).hasMatch()) return s.left(10);
        return s;
    }
    return v.toString();
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const {
    if (!ds || !index.isValid() || index.row() >= ds->rowCount()) return {};
    const QVariant &v = ds->row(index.row()).at(index.column());
    if (role == Qt::DisplayRole) return displayText(v);
    if (role == Qt::UserRole) return v;
    return {};
}

QVariant DatasetModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole || o != Qt::Horizontal || !ds) return QAbstractTableModel::headerData(section, o, role);
    return ds->columns().value(section);
}

}  // namespace yoga
