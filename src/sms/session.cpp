/*
 * Keeps the single SMS session and words the automatic messages. loadSmsSession fills it from the
 * INI file and the database and has to run before AutoSmsText, which takes the signature from the
 * session.
 */
#include "sms/session.h"

#include "data/clock.h"
#include "data/config.h"
#include "data/db.h"
#include "data/money.h"

namespace yoga {

namespace {
QString middlePart(SmsKind kind, double amount) {
    switch (kind) {
    case SmsKind::CheckIn: return QStringLiteral("上课登记，勿念");
    case SmsKind::Payment: return QStringLiteral("充值￥") + moneyText(amount) + QStringLiteral("元");
    case SmsKind::Consumption: return QStringLiteral("消费￥") + moneyText(amount) + QStringLiteral("元");
    case SmsKind::Return: return QStringLiteral("退货￥") + moneyText(amount) + QStringLiteral("元");
    }
    return {};
}
}  // namespace

void SmsSession::countSent() {
    bool ok = false;
    // "120" becomes "119"; an empty text or "12.5" does not parse and stays.
    const qlonglong n = SmsRemaining.trimmed().toLongLong(&ok);
    if (ok) SmsRemaining = QString::number(n - 1);
}

SmsSession &smsSession() {
    static SmsSession session;
    return session;
}

QString DefaultSmsUrl() {
    const QString host = QStringLiteral("SmsHost");
    return QStringLiteral("http://") + Config::readIni(host, Config::iniDefault(host)) +
           QStringLiteral("/smsgbk.aspx");
}

void loadSmsSession(Db &db) {
    SmsSession &s = smsSession();
    // Starting from a fresh object also logs out and drops the account and password, so a reload
    // requires a new login.
    s = SmsSession{};
    const QString sign = QStringLiteral("sign");
    s.SmsSignature = Config::readIni(sign, Config::iniDefault(sign));
    s.SmsUrl = Config::readIni(QStringLiteral("url")).trimmed();
    if (s.SmsUrl.isEmpty()) s.SmsUrl = DefaultSmsUrl();
    // whole seconds, 1 to 15 (the client's own limit); anything else is the default
    const QString waitKey = QStringLiteral("SmsWait");
    bool ok = false;
    int wait = Config::readIni(waitKey).trimmed().toInt(&ok);
    // "8" gives 8000 ms; "0", "16" or "abc" falls back to the default.
    if (!ok || wait < 1 || wait > 15) wait = Config::iniDefault(waitKey).toInt();
    s.SmsAutoWaitMs = wait * 1000;
    // Without a database the INI values above still stand, and the three switches stay off.
    if (!db.isOpen()) return;
    const Rows r = db.query(QStringLiteral("select * from [短信设置]"));  // ADODS_dxsz
    if (r.empty()) return;
    s.SmsOnConsumption = r.first().boolean(QStringLiteral("消费短信"));
    s.SmsOnTopUp = r.first().boolean(QStringLiteral("充值短信"));
    s.SmsOnCheckIn = r.first().boolean(QStringLiteral("登记短信"));
}

QString AutoSmsText(SmsKind kind, const QString &name, const QString &card, double amount) {
    const QDateTime now = Clock::now();
    // Month and day carry no leading zero but the time does, as in "3月5日 09:07". Name and card are
    // joined with + below, so a "%1" in them is not taken as a placeholder.
    const QString when = QStringLiteral("%1月%2日 %3")
                             .arg(now.date().month())
                             .arg(now.date().day())
                             .arg(now.time().toString(QStringLiteral("hh:mm")));
    return QStringLiteral("学员：") + name + QStringLiteral("(") + card + QStringLiteral(")于") + when +
           middlePart(kind, amount) + QStringLiteral("【") + smsSession().SmsSignature + QStringLiteral("】");
}

}  // namespace yoga
