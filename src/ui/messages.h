#pragma once
// The program's message boxes: caption "提示信息", buttons "确定"/"取消",
// the text shown as plain text.

#include <QString>

class QWidget;

namespace yoga {
struct Refusal;
}

namespace yoga::ui {
void error(const QString &text, QWidget *parent = nullptr);
void warning(const QString &text, QWidget *parent = nullptr);
void information(const QString &text, QWidget *parent = nullptr);
// The question icon with OK and Cancel; true on OK.
bool confirm(const QString &text, QWidget *parent = nullptr);
// The same under a caption of its own (a deletion asks under "删除").
bool confirm(const QString &text, const QString &caption, QWidget *parent = nullptr);
// A rule's refusal in the window's style: the box with its icon (unless the
// rule has said it already), the fields it names emptied, the focus on its
// field with the text selected. True when there was a refusal.
bool refuse(const Refusal &refusal, QWidget *window);
}  // namespace yoga::ui
