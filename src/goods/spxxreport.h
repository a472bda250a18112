#pragma once
// The goods list as printed ("商品信息列表"): the goods as the list's grid
// shows them, its filter included.

#include "printing/quickrep.h"

namespace yoga {

class TspxxreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit TspxxreportForm(QWidget *parent = nullptr);
};

extern TspxxreportForm *spxxreportForm;

// "打印" of the goods list: the preview, which returns when it is closed.
void PrintGoodsList();

}  // namespace yoga
