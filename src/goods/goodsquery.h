#pragma once
// What the purchase query and the sales query share: a range of days and a
// code-or-name search over two pages, the lines and their sums by goods,
// each printed as the grid shows it.

#include "ui/grid.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace yoga {
class Dataset;
class TGoodsQueryReport;

struct GoodsQueryPages {
    QString name, caption;          // the window's objectName and caption
    QString detailPage, summaryPage;
    Dataset *detail, *summary;
    QVector<ui::ColumnLayout> detailLayout, summaryLayout;
    QString exitButton;             // the flat "退出": SpeedButton2 or SpeedButton3
};

class TGoodsQueryForm : public QDialog {
    Q_OBJECT
public:
    // The opener's steps: today's rows on both pages, the search emptied, the detail page.
    void prepare();

    QLineEdit *Edit1;
    QDateEdit *DateEdit1, *DateEdit2;
    QPushButton *BitBtn1, *SpeedButton1;
    QTabWidget *PageControl1;
    ui::DBGrid *DBGrid1, *DBGrid2;

public Q_SLOTS:
    void BitBtn1Click();       // 查询
    void SpeedButton1Click();  // 打印: the report of the page shown

protected:
    TGoodsQueryForm(const GoodsQueryPages &pages, QWidget *parent);
    void hideEvent(QHideEvent *e) override;
    // The reports of the two pages.
    virtual TGoodsQueryReport *detailReport() const = 0;
    virtual TGoodsQueryReport *summaryReport() const = 0;
    QPushButton *exitButton;

private:
    Dataset *detail, *summary;
};

}  // namespace yoga
