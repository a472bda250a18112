#pragma once
// Operators and their rights "操作人员权限设置": operators added and
// deleted, each function switched on or off. The super user is not listed.

#include "access/operators.h"

#include <QDialog>
#include <QHash>

class QModelIndex;
class QPushButton;

namespace yoga {
class Dataset;
namespace ui {
class DBGrid;
}

class TczszForm : public QDialog {
    Q_OBJECT
public:
    explicit TczszForm(QWidget *parent = nullptr);

    // The opener's steps before showing: the operators, and the rights of
    // the first (empty grids when there is none).
    void prepare();
    // The rights switched and not saved yet, of the operator shown: the add
    // dialog saves them with the operator it adds.
    PendingRights shownRights() const;
    // After the add dialog's save (which saved the switches): the list
    // again, and the rights of its first operator.
    void operatorAdded();

    Dataset *ADODS_gzry, *ADOQ_czqx;
    ui::DBGrid *DBGrid1, *DBGrid2;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();
    void BitBtn2Click();
    void DBGrid1Click(int row);
    void DBGrid2Click(const QModelIndex &cell);

protected:
    void hideEvent(QHideEvent *e) override;

private:
    void saveShownRights();
    void forgetShownRights();
    void showRightsOf(int operatorRow);
    QString shownOperator;          // whose rights the grid shows
    QHash<QString, bool> switched;  // his rights switched since they were read
};

extern TczszForm *czszForm;

// "操作权限" of the main window (navigation item and N11).
// The opener: the right "操作权限", then the window.
void openOperators();
// The window without the check (the main window's table has made it).
void showOperators();

}  // namespace yoga
