#pragma once
// The consumption statistics "会员消费统计": the members' sale and return
// lines of a range of days, by card number or name, printed on a landscape
// page with the sums of quantities and amounts.

#include "statistics/rangelist.h"

namespace yoga {

class ThyxftjForm : public TRangeListForm {
    Q_OBJECT
public:
    explicit ThyxftjForm(QWidget *parent = nullptr);
    // The opener's steps without the right check: the month so far.
    void prepare();

public Q_SLOTS:
    void SpeedButton1Click() override;
};

extern ThyxftjForm *hyxftjForm;

// "会员消费统计" (navigation item, N25 and the statistics hub): the right, then the window.
void openConsumptionStatistics();
void showConsumptionStatistics();

}  // namespace yoga
