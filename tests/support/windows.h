#pragma once
// What window tests stand on besides the data: every window of the program
// created (hidden) with the super user logged in, and the message boxes
// answered and recorded.

#include "printing/layout.h"
#include "support/fixtures.h"

#include <QObject>

#include <functional>
#include <initializer_list>

class QDialog;
class QTimer;
class QWidget;

namespace yoga {
class QuickRep;
}
namespace yoga::ui {
class DBGrid;
}

namespace yoga::test {

// As DataTest, with every window of the program created (hidden) and the
// super user logged in.
class WindowTest : public DataTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Answers the message boxes a step shows: each box's text is recorded and it
// is answered with OK (true) or Cancel (false) from the queue, OK when empty.
class MessageBoxes {
public:
    MessageBoxes();
    ~MessageBoxes();
    void answer(bool ok) { answers.append(ok); }
    QStringList texts;
    QStringList captions;  // each box's caption, in the same order
    QString last() const { return texts.isEmpty() ? QString() : texts.last(); }
    // Runs for each box while it is up, before it is answered.
    std::function<void(const QString &text)> onBox;

private:
    void poll();
    QList<bool> answers;
    QTimer *timer;
};

// Runs fn while a modal dialog of the given object name is up, after it shows.
void whenShown(const QString &objectName, std::function<void(QWidget *)> fn);

// The report a step previews, laid out while its preview is up; the
// preview is closed then (a step that shows no preview fails the test).
printing::Document previewed(QuickRep *report, const std::function<void()> &step);

// Keys pressed one after the other where the focus of a window is, as a
// person at the desk presses them (the window's focus widget while it is not
// the active window).
void pressKeys(QWidget *window, std::initializer_list<Qt::Key> keys);
// Where a window's keyboard focus is: its focus widget, or nullptr.
QWidget *focusIn(QWidget *window);

// A click on a cell of a grid, by its row and its dataset column's name
// (empty: the first column).
void clickCell(ui::DBGrid *grid, int row, const QString &column = {});

// For a step that must not open a dialog: counts its showings while it lives
// and closes each at once (Cancel), so that a wrong step fails, not hangs.
class Unwanted : public QObject {
public:
    explicit Unwanted(QDialog *dialog);
    ~Unwanted() override;
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QDialog *dialog;
};

}  // namespace yoga::test
