#pragma once
// The desktop's input-method service (fcitx5 over D-Bus): the list of
// installed input methods, and switching to one when a control gets focus.
// Where no service answers the list is empty and switching does nothing.

#include <QString>
#include <QStringList>

class QWidget;

namespace yoga {

QStringList installedInputMethods();
void switchInputMethod(const QString &name);

// The input-method name a control switches to when it gets the focus.
void setControlInputMethod(QWidget *control, const QString &name);
QString controlInputMethod(const QWidget *control);

// Sets the name on the text-entry controls of the windows that take typed
// names and words (an empty name: no control switches).
void ApplyInputMethod(const QString &name);

}  // namespace yoga
