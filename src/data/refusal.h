#pragma once
// What a rule answers when it will not go on: the exact text the window shows,
// the icon, the field the operator goes back to, and the fields to empty.
// Every rules unit refuses with it; ui::refuse shows it.

#include <QString>
#include <QStringList>

namespace yoga {

struct Refusal {
    QString text;          // empty: no refusal
    QString control;       // objectName of the field to focus, or empty
    bool errorIcon = false;  // the error icon; else the warning icon
    bool shown = false;    // a step of the rule has said it already
    QStringList clear;     // objectNames of fields to empty

    explicit operator bool() const { return !text.isEmpty(); }

    static Refusal warning(const QString &text, const QString &control = {}) { return {text, control, false, false, {}}; }
    static Refusal error(const QString &text, const QString &control = {}) { return {text, control, true, false, {}}; }
};

}  // namespace yoga
