/*
 * Runs the basket window in the Sale direction; hyxfForm must be set before OpenSaleFromFrontDesk
 * uses it.
 */
#include "sales/hyxf.h"

namespace yoga {

ThyxfForm *hyxfForm = nullptr;

ThyxfForm::ThyxfForm(QWidget *parent) : TBasketForm(SaleDirection::Sale, parent) {
    setObjectName(QStringLiteral("hyxfForm"));
}

void OpenSaleFromFrontDesk() { hyxfForm->openFromFrontDesk(); }

}  // namespace yoga
