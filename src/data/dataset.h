#pragma once
// Datasets of the data module: a named SQL text (fixed, or with named
// parameters), the rows it read, and a literal client-side "contains" filter.

#include "data/db.h"

#include <QAbstractTableModel>
#include <QObject>

namespace yoga {

// One criterion of a client-side filter: the column contains the text,
// literally and without regard to case. Several criteria are joined by "and",
// or by "or" when the filter says any term will do.
struct FilterTerm {
    QString column;
    QString text;
};

class Dataset : public QObject {
    Q_OBJECT
public:
    Dataset(Db &db, QString name, QString sql, QObject *parent = nullptr);

    const QString &name() const { return datasetName; }
    const QString &sql() const { return commandText; }
    void setSql(const QString &sql);  // for the scratch datasets

    void setParam(const QString &name, const QVariant &value);
    void setParams(const Params &params);

    void open();   // (re)reads the rows with the current parameters
    // Holds the rows another dataset read, without reading them again; its
    // own filter applies to them.
    void openWith(const Dataset &source);
    void close();  // forgets the rows
    bool isOpen() const { return opened; }

    // The visible rows: all of them, or those that pass the filter.
    int rowCount() const;
    const Row &row(int i) const;
    int columnCount() const { return cols ? cols->size() : 0; }
    const QStringList &columns() const;
    bool empty() const { return rowCount() == 0; }

    void setFilter(const QVector<FilterTerm> &terms, bool anyTerm = false);
    void clearFilter();
    bool filtered() const { return !filterTerms.isEmpty(); }

Q_SIGNALS:
    void reset();  // rows or filter changed

private:
    void applyFilter();

    Db &db;
    QString datasetName;
    QString commandText;
    Params params;
    bool opened = false;
    std::shared_ptr<const QStringList> cols;
    QVector<Row> allRows;
    QVector<int> visible;  // indexes into allRows when filtered
    QVector<FilterTerm> filterTerms;
    bool filterAny = false;
};

// A read-only Qt model over a dataset, for grids.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(QObject *parent = nullptr);
    void setDataset(Dataset *ds);
    Dataset *dataset() const { return ds; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // How a stored value is shown: dates as "yyyy-mm-dd", Booleans per column.
    static QString displayText(const QVariant &v);

private:
    Dataset *ds = nullptr;
    QMetaObject::Connection conn;
};

}  // namespace yoga
