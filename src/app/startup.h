#pragma once
// Start-up: the data module, the connection, the windows, the input method.

#include <QApplication>
#include <QString>

class QWidget;

namespace yoga {

// The application: an error no handler tested for is shown in a message box
// and the event loop goes on, as the desk expects.
class YogaApplication : public QApplication {
public:
    YogaApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The login window, made first: the application's main window.
void createLoginWindow();
// Makes the next of the other windows, hidden, in the start-up order, and
// wires them once the last is made. False when there was none left to make.
bool makeNextWindow();
bool windowsComplete();
// Creates every window, hidden, in the start-up order; the login window first.
void createWindows();
// Frees them again (tests).
void destroyWindows();

// The start-up up to the login window: the connection with its checks, this
// program alone on the database, the login window shown. The other windows
// are made while it waits for the password, and at once when the password is
// accepted before they are all there. Returns the error to show (nothing is
// left open then), empty when the login window shows.
QString startToLogin(QWidget *splash = nullptr);
// Makes the windows still missing and applies the input method; false, after
// showing why and ending the event loop, when one cannot be made.
bool finishWindows();
// Frees the windows, closes the connection, releases the database (tests).
void stopProgram();

// The whole start-up and the event loop; returns the exit code.
int runProgram(YogaApplication &app);

}  // namespace yoga
