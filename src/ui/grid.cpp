#include "ui/grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace yoga::ui {

namespace {
// Rows carry no numbers, which would need a wider column with every digit:
// the current row is marked instead.
class RowMarker : public QHeaderView {
public:
    explicit RowMarker(QTableView *grid) : QHeaderView(Qt::Vertical, grid), grid(grid) {}

protected:
    void paintSection(QPainter *p, const QRect &rect, int row) const override {
        p->save();  // the section's own drawing leaves the painter clipped to nothing
        QHeaderView::paintSection(p, rect, row);
        p->restore();
        if (!grid->currentIndex().isValid() || grid->currentIndex().row() != row) return;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(0, 0, 0));
        const QPointF c = QRectF(rect).center();
        p->drawPolygon(QPolygonF{{c.x() - 2, c.y() - 4}, {c.x() + 3, c.y()}, {c.x() - 2, c.y() + 4}});
        p->restore();
    }

private:
    QTableView *grid;
};

// 2 pixels in from the left, as many from the right, and the cell's line.
constexpr int kTextPadding = 6;
}  // namespace

DBGrid::DBGrid(QWidget *parent, const QString &name) : QTableView(parent), model(new DatasetModel(this)) {
    setObjectName(name);
    setModel(model);
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    setVerticalHeader(new RowMarker(this));
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setFixedWidth(12);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, verticalHeader()->viewport(),
            qOverload<>(&QWidget::update));
    connect(model, &QAbstractItemModel::modelReset, this, &DBGrid::applyLayout);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Q_EMIT recordDoubleClicked(i.row()); });
}

void DBGrid::bind(Dataset *ds) {
    model->setDataset(ds);
    applyLayout();
}

void DBGrid::setColumnLayout(const QVector<ColumnLayout> &l) {
    layout = l;
    applyLayout();
}

void DBGrid::setCheckBoxColumns(const QStringList &columns) {
    checkBoxColumns = columns;
    viewport()->update();
}

void DBGrid::applyLayout() {
    Dataset *ds = model->dataset();
    if (!ds) return;
    const QStringList cols = ds->columns();
    for (int c = 0; c < cols.size(); ++c) {
        bool hidden = false;
        int width = horizontalHeader()->defaultSectionSize();
        for (const ColumnLayout &l : layout)
            if (l.column == cols[c]) {
                hidden = l.hidden;
                width = l.width;
            }
        const bool check = checkBoxColumns.contains(cols[c]);
        setProperty(("checkbox" + QByteArray::number(c)).constData(), check);
        setColumnHidden(c, hidden);
        if (!hidden) setColumnWidth(c, fittedWidth(c, width, check));
    }
    updateGeometry();
    if (model->rowCount() > 0 && !currentIndex().isValid()) selectRow(0);
}

// The widths windows give were chosen for a font with narrower digits and for
// texts shorter than a club's: a date and time in a date's width, an item of
// six characters in the width of five. What is shown decides instead.
int DBGrid::fittedWidth(int column, int given, bool checkBox) const {
    Dataset *ds = model->dataset();
    int widest = checkBox ? 13 : 0;
    if (!checkBox) {
        const QString &name = ds->columns().at(column);
        const int rows = qMin(ds->rowCount(), kMeasuredRows);
        for (int r = 0; r < rows; ++r)
            widest = qMax(widest, textWidth(DatasetModel::displayText(name, ds->row(r).at(column), ds->isDateColumn(column))));
    }
    const int texts = qMin(widest + kTextPadding, kWidestFit);
    return qMax(given, qMax(texts, titleWidth(column)));
}

// The header's own measure of a title, asked once per title: the style's
// measuring costs more than the rest of a rebinding, and a member's grids are
// rebound at every card typed.
int DBGrid::titleWidth(int column) const {
    const QString title = model->headerData(column, Qt::Horizontal).toString();
    auto at = titleWidths.constFind(title);
    if (at == titleWidths.constEnd()) at = titleWidths.insert(title, horizontalHeader()->sectionSizeHint(column));
    return *at;
}

// The sum of the characters' advances, each measured once: a list opens
// without laying out the text of every cell. Kerning only brings letters
// closer, so the text fits in the width found.
int DBGrid::textWidth(const QString &text) const {
    qreal width = 0;
    for (const QChar c : text) {
        if (c.isSurrogate()) return QFontMetrics(font()).horizontalAdvance(text);
        auto at = advances.constFind(c.unicode());
        if (at == advances.constEnd()) at = advances.insert(c.unicode(), QFontMetricsF(font()).horizontalAdvance(c));
        width += *at;
    }
    return int(std::ceil(width));
}

void DBGrid::changeEvent(QEvent *e) {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        advances.clear();
        titleWidths.clear();
    }
    QTableView::changeEvent(e);
}

QSize DBGrid::sizeHint() const {
    QSize s = QTableView::sizeHint();
    int width = 2 * frameWidth() + verticalHeader()->width() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < horizontalHeader()->count(); ++c)
        if (!isColumnHidden(c)) width += columnWidth(c);
    s.setWidth(qMax(s.width(), width));
    return s;
}

const Row *DBGrid::currentRecord() const {
    const int r = currentRecordIndex();
    return r < 0 ? nullptr : &model->dataset()->row(r);
}

// Gives -1 without a dataset, without a current cell, or when the current row lies beyond the rows
// fetched so far.
int DBGrid::currentRecordIndex() const {
    Dataset *ds = model->dataset();
    const QModelIndex i = currentIndex();
    if (!ds || !i.isValid() || i.row() >= ds->rowCount()) return -1;
    return i.row();
}

void DBGrid::selectRecord(int row) {
    selectRow(row);
    scrollTo(currentIndex());
}

// Reloads the data and returns to the record with this key. If it is gone, the cursor stays at its
// old position or on the last row: from row 7 with 5 rows left it goes to row 4.
void DBGrid::reopenAt(const QString &keyColumn, const QVariant &key) {
    Dataset *ds = model->dataset();
    if (!ds) return;
    const int old = currentRecordIndex();
    ds->reopen();
    int row = ds->find(Condition::equals(keyColumn, key));
    if (row < 0 && old >= 0) {
        // Rows may arrive in portions, so more are fetched until the old position exists or none
        // are left. With an empty result row becomes -1 and nothing is selected.
        while (old >= ds->rowCount() && ds->fetchMore() > 0) {
        }
        row = qMin(old, ds->rowCount() - 1);
    }
    if (row >= 0) selectRecord(row);
}

QString DBGrid::cellText(int row, const QString &column) const {
    Dataset *ds = model->dataset();
    if (!ds || row < 0 || row >= ds->rowCount()) return {};
    return DatasetModel::displayText(column, ds->row(row).value(column), ds->isDateColumn(column));
}

void GridDelegate::paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &idx) const {
    QStyleOptionViewItem o(opt);
    initStyleOption(&o, idx);
    const bool selected = o.state & QStyle::State_Selected;
    const auto *view = qobject_cast<const QWidget *>(parent());
    const bool check = view && view->property(("checkbox" + QByteArray::number(idx.column())).constData()).toBool();
    p->save();
    if (selected) {
        p->fillRect(o.rect, QColor(50, 255, 50));
        p->setPen(QColor(255, 50, 50));
    } else {
        p->fillRect(o.rect, o.palette.base());
        p->setPen(o.palette.text().color());
    }
    if (check) {
        QStyleOptionButton box;
        box.rect = QRect(o.rect.center() - QPoint(6, 6), QSize(13, 13));
        box.state = QStyle::State_Enabled |
                    (idx.data(Qt::UserRole).toLongLong() != 0 ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawControl(QStyle::CE_CheckBox, &box, p);
    } else {
        // A text longer than its column ends in "…", so that it does not read as whole.
        const QRect area = o.rect.adjusted(2, 2, -2, 0);
        const Qt::Alignment across = o.displayAlignment & Qt::AlignHorizontal_Mask;
        p->setFont(o.font);
        p->drawText(area, (across ? across : Qt::AlignLeft) | Qt::AlignTop,
                    o.fontMetrics.elidedText(o.text, Qt::ElideRight, area.width()));
    }
    if (!selected) {
        p->setPen(QColor(255, 150, 50));
        p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
        p->drawLine(o.rect.topRight(), o.rect.bottomRight());
    }
    p->restore();
}

}  // namespace yoga::ui
