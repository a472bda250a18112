#pragma once
// What the texts of a laid-out page do wrong: one printed over another, a
// line wider than the room it was given (cut, or spilling out), or ink
// outside the page's printable area.

#include "printing/layout.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace yoga::test {

// Where a text item's lines are inked, placed as the painting places them.
inline QRectF inkOf(const printing::TextItem &t) {
    const double block = t.lines.size() * t.lineHeight;
    double top = t.rect.top();
    if (t.alignment & Qt::AlignVCenter) top += (t.rect.height() - block) / 2;
    else if (t.alignment & Qt::AlignBottom) top += t.rect.height() - block;
    QRectF ink;
    for (int i = 0; i < t.lines.size(); ++i) {
        const double w = std::min(printing::textWidth(t.lines[i], t.font), t.rect.width());
        double left = t.rect.left();
        if (t.alignment & Qt::AlignRight) left = t.rect.right() - w;
        else if (t.alignment & Qt::AlignHCenter) left += (t.rect.width() - w) / 2;
        ink = ink.united(QRectF(left, top + i * t.lineHeight, w, t.lineHeight));
    }
    return ink;
}

// Every fault of a page, as text; empty when the page is clean.
inline QStringList pageFaults(const printing::Document &doc, int index) {
    constexpr double slack = 0.02;  // mm
    std::vector<std::pair<QString, QRectF>> inks;
    QStringList faults;
    const QRectF area = doc.setup.contentRect().adjusted(-slack, -slack, slack, slack);
    for (const printing::PageItem &item : doc.pages.at(size_t(index)).items) {
        const auto *t = std::get_if<printing::TextItem>(&item);
        if (!t) continue;
        const QString text = t->lines.join(QStringLiteral("/"));
        for (const QString &l : t->lines)
            if (printing::textWidth(l, t->font) > t->rect.width() + slack) faults << text + QStringLiteral(" is cut");
        const QRectF ink = inkOf(*t);
        if (!area.contains(ink)) faults << text + QStringLiteral(" leaves the printable area");
        for (const auto &[other, at] : inks)
            if (ink.adjusted(slack, slack, -slack, -slack).intersects(at))
                faults << text + QStringLiteral(" overprints ") + other;
        inks.emplace_back(text, ink);
    }
    return faults;
}

// Page objects of a PDF file (its object dictionaries are not compressed).
inline int pdfPages(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(f.readAll());
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

}  // namespace yoga::test
