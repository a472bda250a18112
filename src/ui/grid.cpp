#include "ui/grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>

namespace yoga::ui {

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
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setFixedWidth(12);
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
        setColumnHidden(c, false);
        for (const ColumnLayout &l : layout)
            if (l.column == cols[c]) {
                setColumnHidden(c, l.hidden);
                if (!l.hidden) setColumnWidth(c, l.width);
            }
        const bool check = checkBoxColumns.contains(cols[c]);
        setProperty(("checkbox" + QByteArray::number(c)).constData(), check);
    }
    if (model->rowCount() > 0 && !currentIndex().isValid()) selectRow(0);
}

const Row *DBGrid::currentRecord() const {
    const int r = currentRecordIndex();
    return r < 0 ? nullptr : &model->dataset()->row(r);
}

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

void DBGrid::reopenAt(const QString &keyColumn, const QVariant &key) {
    Dataset *ds = model->dataset();
    if (!ds) return;
    const int old = currentRecordIndex();
    ds->reopen();
    int row = ds->find(Condition::equals(keyColumn, key));
    if (row < 0 && old >= 0) {
        while (old >= ds->rowCount() && ds->fetchMore() > 0) {
        }
        row = qMin(old, ds->rowCount() - 1);
    }
    if (row >= 0) selectRecord(row);
}

QString DBGrid::cellText(int row, const QString &column) const {
    Dataset *ds = model->dataset();
    if (!ds || row < 0 || row >= ds->rowCount()) return {};
    return DatasetModel::displayText(ds->row(row).value(column), ds->isDateColumn(column));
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
        p->drawText(o.rect.adjusted(2, 2, -1, 0), Qt::AlignLeft | Qt::AlignTop, o.text);
    }
    if (!selected) {
        p->setPen(QColor(255, 150, 50));
        p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
        p->drawLine(o.rect.topRight(), o.rect.bottomRight());
    }
    p->restore();
}

}  // namespace yoga::ui
