#pragma once
// The wait window shown while the database is compacted or cleaned up.

#include <QWidget>

#include <functional>

class QLabel;

namespace yoga {

class TysgcForm : public QWidget {
    Q_OBJECT
public:
    explicit TysgcForm(QWidget *parent = nullptr);

    QLabel *Panel1;  // the wait text

    // Shown with its caption and text, centred, while the work runs aside
    // and the windows keep painting; hidden again afterwards. Every dataset
    // of the data module is closed first, so that the work is the
    // connection's only user; when the work says it changed nothing (false),
    // those that were open are opened again as they were.
    void wait(const QString &caption, const QString &text, const std::function<bool()> &work);

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    bool working = false;
};

extern TysgcForm *ysgcForm;

}  // namespace yoga
