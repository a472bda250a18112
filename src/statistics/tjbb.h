#pragma once
// The statistics hub "统计报表": the six statistics functions of the main
// window on one panel of large buttons, each opening its window exactly as
// the navigation item of its caption does, right check included.

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace yoga {

class TtjbbForm : public QDialog {
    Q_OBJECT
public:
    explicit TtjbbForm(QWidget *parent = nullptr);

    QLabel *fcImager1;  // the background
    QPushButton *fcShapeBtn1, *fcShapeBtn2, *fcShapeBtn3, *fcShapeBtn4, *fcShapeBtn5, *fcShapeBtn6;

private:
    void place(QPushButton *&button, int number, const QString &caption, int left, int top,
               std::function<void()> open);
};

extern TtjbbForm *tjbbForm;

// The toolbar's "统计报表": no right of its own, the buttons check theirs.
void showStatisticsHub();

}  // namespace yoga
