#include "data/money.h"

#include <cmath>

namespace yoga {

double roundMoney(double yuan) {
    // Work on cents, after removing the binary noise below a thousandth of a cent.
    const double cents = std::round(yuan * 100.0 * 1000.0) / 1000.0;
    const double floor = std::floor(cents);
    const double frac = cents - floor;
    double r;
    if (std::fabs(frac - 0.5) < 1e-9)
        r = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
    else
        r = std::round(cents);
    return r / 100.0;
}

bool sameMoney(double a, double b) { return roundMoney(a) == roundMoney(b); }

QString moneyText(double yuan) { return QString::number(roundMoney(yuan), 'f', 2); }

QString moneyLabel(double yuan) { return moneyText(yuan) + QStringLiteral("元"); }

QString plainNumber(double v) {
    QString s = QString::number(v, 'f', 15 - std::max(0, int(std::floor(std::log10(std::fabs(v) + 1e-300))) + 1));
    if (s.contains('.')) {
        while (s.endsWith('0')) s.chop(1);
        if (s.endsWith('.')) s.chop(1);
    }
    if (s == QStringLiteral("-0")) s = QStringLiteral("0");
    return s;
}

QString plainNumber(double v, int decimals) {
    QString s = plainNumber(v);
    if (decimals <= 0) return s;
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    if (dot < 0) s += QLatin1Char('.');
    const qsizetype have = dot < 0 ? 0 : s.size() - dot - 1;
    if (have < decimals) s += QString(decimals - have, QLatin1Char('0'));
    return s;
}

bool storableMoney(double yuan) { return std::isfinite(yuan) && std::fabs(yuan) < 1e12; }

bool parseMoney(const QString &text, double &out) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        out = 0;
        return true;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !storableMoney(v)) return false;
    out = roundMoney(v);
    return true;
}

bool parseWholeNumber(const QString &text, int &out) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        out = 0;
        return true;
    }
    bool ok = false;
    const int v = t.toInt(&ok);  // not ok past the int range
    if (!ok) return false;
    out = v;
    return true;
}

bool parseCount(const QString &text, int &out) {
    int v = 0;
    if (!parseWholeNumber(text, v) || v < 0) return false;
    out = v;
    return true;
}

}  // namespace yoga
