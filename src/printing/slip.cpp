/*
 * Stacks a slip's lines on the title band and hands each label both to the caller's pointer and to
 * the returned list, which is later filled by position.
 */
#include "printing/slip.h"

#include "ui/widgets.h"

namespace yoga::printing {

QVector<QRLabel *> slipLines(Report &r, std::initializer_list<QRLabel **> labels, double step) {
    constexpr double kFirst = 8;  // mm: where the line under the heading starts
    const double width = r.page.contentRect().width();
    QVector<QRLabel *> out;
    int i = 0;
    for (QRLabel **member : labels) {
        QRLabel *l = i == 0 ? &r.title.label({}, {0, 0, width, 7})
                                   .setFont(ui::zhongsong(12))
                                   .setAlignToBand(Qt::AlignHCenter)
                                   .setShrinkToFit(9)
                            : &r.title.label({}, {0, kFirst + (i - 1) * step, width, step});
        l->setName(QStringLiteral("QRLabel%1").arg(i + 1));
        *member = l;
        out << l;
        ++i;
    }
    // By now i is the number of labels: eleven at 5 mm give 8 + 10 * 5 = 58 mm.
    r.title.height = kFirst + (i - 1) * step;
    return out;
}

void fillSlip(const QVector<QRLabel *> &labels, const QStringList &texts) {
    // value(i) yields an empty string past the end, so a short list blanks the remaining labels;
    // surplus texts go unused.
    for (int i = 0; i < labels.size(); ++i) labels[i]->setText(texts.value(i));
}

}  // namespace yoga::printing
