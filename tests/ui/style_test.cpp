// The application's look.
#include "ui/style.h"
#include "ui/widgets.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

using namespace yoga;

namespace {
// How far the farthest pixel of a rectangle is from its most common colour
// (0: one flat colour, so no text can be read).
int contrast(const QImage &image, const QRect &area) {
    const QRect rect = area & image.rect();
    std::map<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (const auto &[rgb, n] : counts)
        if (n > most) most = n, background = rgb;
    const int bg = qGray(background);
    int far = 0;
    for (const auto &[rgb, n] : counts) far = qMax(far, qAbs(qGray(rgb) - bg));
    return far;
}
}  // namespace

TEST(Style, TheHighlightedItemOfADropDownListIsReadable) {
    ui::applyApplicationStyle();
    QDialog dlg;
    auto *lay = new QVBoxLayout(&dlg);
    QComboBox *lists[] = {ui::dropDownList(&dlg, QStringLiteral("list")), ui::dropDown(&dlg, QStringLiteral("typed"))};
    for (QComboBox *c : lists) {
        c->addItems({QStringLiteral("现金"), QStringLiteral("银行卡"), QStringLiteral("超级用户")});
        lay->addWidget(c);
    }
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    for (QComboBox *c : lists) {
        SCOPED_TRACE(c->objectName().toStdString());
        c->setCurrentIndex(1);
        c->showPopup();
        QAbstractItemView *view = c->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        for (int row : {1, 2}) {  // the current item, then the one under the mouse
            const QModelIndex item = view->model()->index(row, 0);
            QTest::mouseMove(view->viewport(), view->visualRect(item).center());
            ASSERT_EQ(view->currentIndex().row(), row);
            const QImage shot = view->viewport()->grab().toImage();
            // inside the item's frame, where its text is
            const auto inner = [&](int r) { return view->visualRect(view->model()->index(r, 0)).adjusted(3, 3, -3, -3); };
            EXPECT_GT(contrast(shot, inner(row)), 150) << row;
            EXPECT_GT(contrast(shot, inner(0)), 150);  // an ordinary item
        }
        c->hidePopup();
    }
}

TEST(Style, TheButtonWithTheFocusStandsOutSoThatEnterPressesWhatIsSeen) {
    ui::applyApplicationStyle();
    QDialog dlg;
    auto *lay = new QVBoxLayout(&dlg);
    QWidget *pairs[2][2] = {{ui::button(&dlg, QStringLiteral("a"), QStringLiteral("确定")),
                             ui::button(&dlg, QStringLiteral("b"), QStringLiteral("确定"))},
                            {ui::memberPickerButton(&dlg, QStringLiteral("c")), ui::memberPickerButton(&dlg, QStringLiteral("d"))}};
    for (auto &pair : pairs)
        for (QWidget *w : pair) {
            w->setFocusPolicy(Qt::StrongFocus);
            lay->addWidget(w);
        }
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    for (auto &pair : pairs) {
        SCOPED_TRACE(pair[0]->metaObject()->className());
        pair[0]->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(pair[0]->hasFocus());
        EXPECT_EQ(pair[0]->size(), pair[1]->size());  // the same button, only marked
        EXPECT_NE(pair[0]->grab().toImage(), pair[1]->grab().toImage());
    }
}
