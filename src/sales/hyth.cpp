/*
 * Runs the basket window in the Return direction; hythForm must be set before
 * OpenReturnFromFrontDesk uses it.
 */
#include "sales/hyth.h"

namespace yoga {

ThythForm *hythForm = nullptr;

ThythForm::ThythForm(QWidget *parent) : TBasketForm(SaleDirection::Return, parent) {
    setObjectName(QStringLiteral("hythForm"));
}

void OpenReturnFromFrontDesk() { hythForm->openFromFrontDesk(); }

}  // namespace yoga
