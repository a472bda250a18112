#pragma once
// Datasets of the data module: a named SQL text (fixed, or with named
// parameters), the rows it read, and a filter (a Condition) on them.

#include "data/condition.h"
#include "data/db.h"

#include <QAbstractTableModel>
#include <QObject>

namespace yoga {

// One criterion of a search: the column contains the text, literally and
// without regard to case (Condition::contains). Several criteria are joined
// by "and", or by "or" when the filter says any term will do.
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

    // AllRows reads every row at open. OnDemand reads the first rows at open
    // and the rest as a grid scrolls or a filter needs them (fetchMore), so a
    // list of every member opens at once; the filter sees every row, read on
    // as far as it must (a search only the last member matches reads them all
    // once, and the next keystrokes filter the rows held).
    enum Fetch { AllRows, OnDemand };
    // A full screen of rows on a large display: a screen is what is read
    // before the list shows, and a taller window asks for more itself.
    static constexpr int kFirstRows = 40;
    static constexpr int kChunkRows = 500;

    void open(Fetch fetch = AllRows);  // (re)reads the rows with the current parameters
    void reopen();  // again with the parameters, filter and fetch of the last open
    // Holds every row another dataset read, without reading them again; its
    // own filter applies to them.
    void openWith(const Dataset &source);
    void close();   // forgets the rows
    bool isOpen() const { return opened; }
    Fetch fetchMode() const { return fetch; }

    // The visible rows: all of them, or those that pass the filter; with
    // OnDemand, those read so far.
    int rowCount() const;
    const Row &row(int i) const;
    int columnCount() const { return cols ? cols->size() : 0; }
    const QStringList &columns() const;
    // A column read from a date column of its table (Db::dateColumns): shown
    // as a date; any other text is shown as it is stored.
    bool isDateColumn(int column) const { return dates.value(column); }
    bool isDateColumn(const QString &column) const { return isDateColumn(columns().indexOf(column)); }
    bool empty() const { return rowCount() == 0; }

    // OnDemand: more rows to read; reading them. Nothing to read with AllRows.
    bool canFetchMore() const;
    int fetchMore(int rows = kChunkRows);  // the rows added
    void fetchAll();
    // The first visible row from `from` on that passes the test, reading on
    // as far as needed; -1 when there is none.
    int find(const Condition &test, int from = 0);

    // Where an OnDemand filter is tested: on the rows as they are read, so
    // that the next keystroke of a search filters the rows held (the
    // default); or in the statement, read again at each filter and only the
    // rows that pass (a list of every member whose filters are chosen once:
    // a query that few members meet holds those few, not every member).
    enum FilterPlace { InRows, InStatement };
    void setFilterPlace(FilterPlace place) { filterPlace = place; }

    // The filter stays through reopening until it is changed or cleared.
    void setFilter(const Condition &filter);
    void setFilter(const QVector<FilterTerm> &terms, bool anyTerm = false);
    void clearFilter();
    bool filtered() const { return !filterCondition.isEmpty(); }
    const Condition &filter() const { return filterCondition; }

    // Changes a held value of visible row i, as a grid that keeps its edits
    // until its window saves them; reading the rows again drops it.
    void setValue(int i, const QString &column, const QVariant &value);

Q_SIGNALS:
    void reset();  // rows or filter changed
    // OnDemand rows read on: rows first..last are about to follow the others.
    void rowsAboutToBeAppended(int first, int last);
    void rowsAppended();
    void rowChanged(int row);  // a held value of visible row `row` changed

private:
    void applyFilter();
    bool inStatement() const { return fetch == OnDemand && filterPlace == InStatement && filtered(); }
    bool indexed() const { return filtered() && !inStatement(); }  // rows through `visible`

    Db &db;
    QString datasetName;
    QString commandText;
    Params params;
    bool opened = false;
    Fetch fetch = AllRows;
    std::shared_ptr<const QStringList> cols;
    QVector<bool> dates;  // by column
    QVector<Row> allRows;
    QVector<int> visible;  // indexes into allRows when filtered
    std::unique_ptr<Cursor> cursor;  // OnDemand: the rest of the rows
    Condition filterCondition;
    FilterPlace filterPlace = InRows;
};

// A read-only Qt model over a dataset, for grids: amounts of money right-aligned
// as on the printed lists; rows carry no numbers (the grid marks the current one).
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(QObject *parent = nullptr);
    void setDataset(Dataset *ds);
    Dataset *dataset() const { return ds; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // How a stored value is shown: a date column's dates as "yyyy-mm-dd"
    // (a time other than midnight kept), any other text as it is stored,
    // numbers as plain decimals.
    static QString displayText(const QVariant &v, bool dateColumn = false);
    // The same in a grid's column: amounts of money "0.00" (isMoneyColumn).
    static QString displayText(const QString &column, const QVariant &v, bool dateColumn);

private:
    Dataset *ds = nullptr;
    QVector<QMetaObject::Connection> conns;
};

}  // namespace yoga
