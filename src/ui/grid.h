#pragma once
// The program's grids: a read-only view over a dataset that selects whole
// rows, with a column layout that belongs to the grid (re-applied at every
// rebinding) and the shared cell drawing.

#include "data/dataset.h"

#include <QHash>
#include <QStyledItemDelegate>
#include <QTableView>

namespace yoga::ui {

// A column's width is the least it gets: wider when its title or the texts of
// its rows need more in the grid's font (free text only up to kWidestFit).
struct ColumnLayout {
    QString column;
    int width = 80;
    bool hidden = false;
};

class DBGrid : public QTableView {
    Q_OBJECT
public:
    DBGrid(QWidget *parent, const QString &name);

    // The grid shows this dataset; its rows follow the dataset's reopening and filter.
    void bind(Dataset *ds);
    Dataset *dataset() const { return model->dataset(); }

    // Columns named here get their width or are hidden; titles are centred.
    void setColumnLayout(const QVector<ColumnLayout> &layout);
    // Boolean columns drawn as check boxes.
    void setCheckBoxColumns(const QStringList &columns);
    void applyLayout();

    // Beyond this a text is cut with "…" rather than widening its column.
    static constexpr int kWidestFit = 360;
    // The rows whose texts set the widths: the first read, a screen and more.
    static constexpr int kMeasuredRows = Dataset::kChunkRows;

    // Room for every shown column beside the row marker and the scroll bar.
    QSize sizeHint() const override;

    // The selected row of the dataset, or nullptr.
    const Row *currentRecord() const;
    int currentRecordIndex() const;
    void selectRecord(int row);  // and scrolls to it

    // After the current record was changed or deleted: reopens the dataset
    // (its parameters, filter and fetch kept) and selects the row whose
    // keyColumn holds key, or, when it is gone, the row that took its place.
    void reopenAt(const QString &keyColumn, const QVariant &key);

    QString cellText(int row, const QString &column) const;

Q_SIGNALS:
    void recordDoubleClicked(int row);

protected:
    void changeEvent(QEvent *e) override;

private:
    int fittedWidth(int column, int given, bool checkBox) const;
    int textWidth(const QString &text) const;
    int titleWidth(int column) const;

    DatasetModel *model;
    QVector<ColumnLayout> layout;
    QStringList checkBoxColumns;
    mutable QHash<char16_t, qreal> advances;  // of the grid's font, by character
    mutable QHash<QString, int> titleWidths;  // the header's measure, by title
};

// The shared look: orange cell lines; the selected row green with red text.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &idx) const override;
};

}  // namespace yoga::ui
