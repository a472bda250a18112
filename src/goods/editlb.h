#pragma once
// The category editor "商品类别": a new category under a node of the goods
// list's tree, or a node renamed.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace yoga {

class TeditlbForm : public QDialog {
    Q_OBJECT
public:
    explicit TeditlbForm(QWidget *parent = nullptr);

    enum Mode { Renaming = 0, Adding = 1 };
    // The list's "添加类别" and "修改类别": the target node, the mode, the name shown.
    void prepare(Mode mode, int targetNodeIndex, const QString &name);

    // Absolute index, in the goods list's tree, of the node to add under or rename.
    int TargetNodeIndex = -1;
    Mode AddMode = Renaming;

    QLineEdit *Edit1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();
};

extern TeditlbForm *editlbForm;

}  // namespace yoga
