/*
 * Rounds, compares, prints and parses amounts held as double. Comparison, money text and parsing
 * all go through roundMoney, while plainNumber prints a value without rounding it to cents. The
 * parsers write `out` only when they return true, so a caller's old value survives bad input.
 */
#include "data/money.h"

#include <QSet>

#include <cmath>

namespace yoga {

double roundMoney(double yuan) {
    // Work on cents, after removing the binary noise below a thousandth of a cent.
    const double cents = std::round(yuan * 100.0 * 1000.0) / 1000.0;
    // Taking the floor makes halves work below zero too: 0.125 is 12.5 cents and goes to 12, 0.375
    // is 37.5 and goes to 38, -0.125 has floor -13 and goes to -12.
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
    // Decimals are 15 less the digits before the point: 12.5 has two, so 13 are printed and the
    // zeros cut. The 1e-300 keeps log10 finite for zero.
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

// Matches whole names exactly, so a new alias for an amount must be added here.
bool isMoneyColumn(const QString &column) {
    static const QSet<QString> names = {
        // stored amounts
        QStringLiteral("售价"), QStringLiteral("消费总额"), QStringLiteral("卡内余额"), QStringLiteral("项目单价"),
        QStringLiteral("押金"), QStringLiteral("租金"), QStringLiteral("预设进价"), QStringLiteral("预售单价"),
        QStringLiteral("充值金额"), QStringLiteral("优惠金额"), QStringLiteral("实际存入金额"), QStringLiteral("单价"),
        QStringLiteral("总金额"), QStringLiteral("储值卡"), QStringLiteral("现金"), QStringLiteral("信用卡"),
        QStringLiteral("购买单价"), QStringLiteral("金额"),
        // the queries' names for amounts
        QStringLiteral("参考进价"), QStringLiteral("上次价格"), QStringLiteral("折后价"), QStringLiteral("交费金额"),
        QStringLiteral("金额合计"), QStringLiteral("合计金额")};
    return names.contains(column);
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
