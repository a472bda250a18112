// The program's message boxes.
#include "ui/messages.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

using namespace yoga;

// Each call blocks until its box is answered, so the four boxes come in turn.
TEST(MessageBox, ShowsItsTextAsPlainText) {
    // as a gateway's answer might read
    const QString text = QStringLiteral("<h1>维护</h1><a href=\"http://x.test/\">点击</a>");
    QList<Qt::TextFormat> formats;
    test::MessageBoxes boxes;
    // The format has to be read while the box is up. The recorded texts alone prove little, since
    // text() returns the same string in either format.
    boxes.onBox = [&](const QString &) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) formats << box->textFormat();
    };
    ui::error(text);
    ui::warning(text);
    ui::information(text);
    ui::confirm(text);
    EXPECT_EQ(boxes.texts, QStringList(4, text));
    EXPECT_EQ(formats, QList<Qt::TextFormat>(4, Qt::PlainText));
}
