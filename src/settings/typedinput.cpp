#include "settings/typedinput.h"

#include "data/money.h"

#include <cmath>

namespace yoga {

QString readCount(const QString &field, const QString &text, int &out) {
    if (parseCount(text, out)) return {};
    return field + QStringLiteral("必须是0到2147483647之间的整数！");
}

QString readMoney(const QString &field, const QString &text, double &out) {
    if (parseMoney(text, out)) return {};
    return field + QStringLiteral("必须是有效的金额！");
}

// The text is trimmed first, so blanks alone also give the fallback.
QString readNumber(const QString &field, const QString &text, double fallback, double &out) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        out = fallback;
        return {};
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && std::isfinite(v)) {
        out = v;
        return {};
    }
    return field + QStringLiteral("必须是有效的数字！");
}

QString discountRateRefusal(double rate) {
    if (rate > 1) return QStringLiteral("折扣率不能大于1！");
    if (rate < 0) return QStringLiteral("折扣率不能小于零！");
    return {};
}

QString readDiscountRate(const QString &field, const QString &text, double fallback, double &out) {
    QString bad = readNumber(field, text, fallback, out);
    if (bad.isEmpty()) bad = discountRateRefusal(out);
    if (!bad.isEmpty()) out = fallback;
    return bad;
}

FieldCheck firstRefusal(std::initializer_list<FieldCheck> checks) {
    for (const FieldCheck &c : checks)
        if (c) return c;
    return {};
}

}  // namespace yoga
