#pragma once
// The lines of a receipt slip: a heading centred on top (QRLabel1) and the
// lines under it one after the other (QRLabel2 …), each as wide as the
// paper, all on the title band. A line too long for the paper wraps and
// pushes the lines below it down; the heading first takes a smaller font to
// stay on one line. The payment receipt and the locker receipt are such slips:
//
//   r.page = PageSetup::slip(58, 80);
//   lines = slipLines(r, {&QRLabel1, &QRLabel2, …, &QRLabel11}, 5);  // 5 mm a line
//   fillSlip(lines, texts);                                          // top to bottom

#include "printing/quickrep.h"

#include <QStringList>
#include <QVector>

#include <initializer_list>

namespace yoga::printing {

// Lays out the heading and the lines `step` mm apart, names them QRLabel1 …
// and sets each pointer given; returns them top to bottom.
QVector<QRLabel *> slipLines(Report &r, std::initializer_list<QRLabel **> labels, double step);
// Writes the texts into the labels, top to bottom; a label without a text is emptied.
void fillSlip(const QVector<QRLabel *> &labels, const QStringList &texts);

}  // namespace yoga::printing
