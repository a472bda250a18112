#pragma once
// The exchange statistics "兑换商品统计": the points exchanges of a range of
// days, by card number or name, and their printed list.

#include "statistics/rangelist.h"

namespace yoga {

class TdhsptjForm : public TRangeListForm {
    Q_OBJECT
public:
    explicit TdhsptjForm(QWidget *parent = nullptr);
    // The opener's steps without the right check: today's exchanges.
    void prepare();

public Q_SLOTS:
    void SpeedButton1Click() override;
};

extern TdhsptjForm *dhsptjForm;

// "兑换商品统计" (navigation item, N29 and the statistics hub): the right, then the window.
void openExchangeStatistics();
void showExchangeStatistics();

}  // namespace yoga
