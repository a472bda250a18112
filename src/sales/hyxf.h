#pragma once
// The sale window "会员消费": goods and services sold to the member shown at
// the front desk, at the card's discount, paid by card, cash, credit card or
// a combination, with the bill and the consumption SMS.

#include "sales/basketwindow.h"

namespace yoga {

class ThyxfForm : public TBasketForm {
    Q_OBJECT
public:
    explicit ThyxfForm(QWidget *parent = nullptr);
};

extern ThyxfForm *hyxfForm;

// The front desk's BitBtn6 "增加消费".
void OpenSaleFromFrontDesk();

}  // namespace yoga
