#pragma once
// The report window the engine's tests lay out, and what they read back.

#include "data/korvtdm.h"
#include "members/hyczjlreport.h"
#include "printing/quickrep.h"
#include "ui/widgets.h"

#include <QFile>
#include <QRegularExpression>

namespace yoga::test {

// The payment history report stands as the example of a report window.
using TsamplereportForm = ThyczjlreportForm;

// Page objects of a PDF file (its object dictionaries are not compressed).
inline int pdfPages(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(f.readAll());
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

}  // namespace yoga::test
