#pragma once
// The compaction dialog.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace yoga {

class TsjysForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjysForm(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;
    QPushButton *BitBtn1;

public Q_SLOTS:
    void BitBtn1Click();  // 开始压缩
};

extern TsjysForm *sjysForm;

// The read-only notice (info colour) of the compaction and cleanup dialogs.
QPlainTextEdit *maintenanceMemo(QWidget *parent, const QStringList &lines);

// The openers: permission "数据压缩", shown modally.
void openCompaction();
// The window without the check (the main window's table has made it).
void showCompaction();

}  // namespace yoga
