#pragma once
// Start-up: the data module, the connection, the windows, the input method.

#include <QApplication>
#include <QString>

namespace yoga {

// The application: an error no handler tested for is shown in a message box
// and the event loop goes on, as the desk expects.
class YogaApplication : public QApplication {
public:
    YogaApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Creates every window, hidden, in the start-up order; the login window first.
void createWindows();
// Frees them again (tests).
void destroyWindows();

// The whole start-up and the event loop; returns the exit code.
int runProgram(YogaApplication &app);

}  // namespace yoga
