#pragma once
// The return window "会员退货": the sale window run backwards. Goods and
// services taken back from the member shown at the front desk are refunded
// to the card or in cash; stock, consumption total and points go back with
// them. Nothing ties a return to an earlier sale: the right 会员退货 does.

#include "sales/basketwindow.h"

namespace yoga {

class ThythForm : public TBasketForm {
    Q_OBJECT
public:
    explicit ThythForm(QWidget *parent = nullptr);
};

extern ThythForm *hythForm;

// The front desk's BitBtn19 "会员退货".
void OpenReturnFromFrontDesk();

}  // namespace yoga
