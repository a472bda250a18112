#pragma once
// "员工业绩管理": what the staff achieved over a date range, in five pages
// (the consultants' new members, the coaches' lesson sales, the private
// lessons given, the coach classes taken at check-in, the services served
// in sales), each with its detail list, its ranking per person and a bar
// chart of the ranking, all printable. It only reads.

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace yoga {
namespace printing {
class Chart;
}
namespace ui {
class DBGrid;
}

class ThjgwyjForm : public QDialog {
    Q_OBJECT
public:
    explicit ThjgwyjForm(QWidget *parent = nullptr);

    // The opener's steps without the right check: the name and item lists,
    // the last 30 days in every page, the lists empty, the first tabs.
    void prepare();
    // A page's "查询" (page 0 to 4): false, with the refusal shown and the
    // page as it was, when the dates make no range.
    bool query(int page);
    // A page's "打印": the detail, the ranking or the chart, by its inner tab.
    void print(int page);

    static constexpr int kPages = 5;

    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5;
    // The inner tabs of each page: detail list, ranking, chart.
    QTabWidget *PageControl2, *PageControl3, *PageControl4, *PageControl5, *PageControl6;
    QDateEdit *DateEdit1, *DateEdit2, *DateEdit3, *DateEdit4, *DateEdit5, *DateEdit6, *DateEdit7, *DateEdit8,
        *DateEdit9, *DateEdit10;
    // Names: 1 consultants, 2 and 4 and 6 coaches, 7 employees; items: 3 and 5.
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox5, *ComboBox6, *ComboBox7;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5;  // 查询
    QPushButton *SpeedButton1, *SpeedButton4, *SpeedButton7, *SpeedButton10, *SpeedButton13;  // 打印
    QPushButton *SpeedButton3, *SpeedButton6, *SpeedButton9, *SpeedButton12, *SpeedButton15;  // 退出
    ui::DBGrid *DBGrid1, *DBGrid2, *DBGrid3, *DBGrid4, *DBGrid5, *DBGrid6, *DBGrid7, *DBGrid8, *DBGrid9, *DBGrid10;
    printing::Chart *DBChart1, *DBChart2, *DBChart3, *DBChart4, *DBChart5;

protected:
    void done(int r) override;  // every way of closing

private:
    struct Page {
        QDateEdit *from, *to;
        QComboBox *name, *item;  // item: pages 2 and 3 only
        QTabWidget *tabs;
        ui::DBGrid *detail, *ranking;
        printing::Chart *chart;
    };
    Page pages[kPages];
};

extern ThjgwyjForm *hjgwyjForm;

// "员工业绩管理" (navigation item, N28 and the statistics hub): the right, then the window.
void openPerformance();
// The window without the check (the main window's table has made it).
void showPerformance();

}  // namespace yoga
