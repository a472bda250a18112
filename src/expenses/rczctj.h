#pragma once
// "日常收支统计": the expenses of a range per item, as a pie.

#include <QDialog>

namespace yoga {
namespace printing {
class Chart;
}

class TrczctjForm : public QDialog {
    Q_OBJECT
public:
    explicit TrczctjForm(QWidget *parent = nullptr);
    printing::Chart *DBChart1;
};

extern TrczctjForm *rczctjForm;

}  // namespace yoga
