/*
 * A modal window around one pie chart; it reads no data itself, so TrczcForm::drawTotals must fill
 * DBChart1 before exec shows it.
 */
#include "expenses/rczctj.h"

#include "printing/chart.h"

#include <QVBoxLayout>

namespace yoga {

TrczctjForm *rczctjForm = nullptr;

TrczctjForm::TrczctjForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("rczctjForm"));
    setWindowTitle(QStringLiteral("日常收支统计"));
    setModal(true);
    DBChart1 = new printing::Chart(this, QStringLiteral("DBChart1"), QStringLiteral("日常支出统计"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(DBChart1);
    resize(640, 480);
}

}  // namespace yoga
