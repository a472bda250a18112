#include "app/clock.h"
#include "app/config.h"
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "data/money.h"
#include "sms/sms.h"
#include "ui/messages.h"

namespace yoga {

namespace {
const QString kNotLoggedIn = QStringLiteral("未登录");

QString middlePart(SmsKind kind, double amount) {
    switch (kind) {
    case SmsKind::CheckIn: return QStringLiteral("上课登记，勿念");
    case SmsKind::Payment: return QStringLiteral("充值￥") + moneyText(amount) + QStringLiteral("元");
    case SmsKind::Consumption: return QStringLiteral("消费￥") + moneyText(amount) + QStringLiteral("元");
    case SmsKind::Return: return QStringLiteral("退货￥") + moneyText(amount) + QStringLiteral("元");
    }
    return {};
}

// One message fewer than the gateway last reported. A count that is no
// whole number is left as the gateway gave it.
QString oneLess(const QString &remaining) {
    bool ok = false;
    const qlonglong n = remaining.trimmed().toLongLong(&ok);
    return ok ? QString::number(n - 1) : remaining;
}
}  // namespace

QString DefaultSmsUrl() {
    return QStringLiteral("http://") + Config::readIni(QStringLiteral("SmsHost"), QStringLiteral("smsgateway.invalid")) +
           QStringLiteral("/smsgbk.aspx");
}

void loadSmsSettings(TmainForm *form) {
    form->SmsSignature = Config::readIni(QStringLiteral("sign"), QStringLiteral("Velmora软件"));
    form->SmsUrl = Config::readIni(QStringLiteral("url"), DefaultSmsUrl());
    form->SmsLoginState = kNotLoggedIn;
    form->SmsAccount.clear();
    form->SmsPassword.clear();
    form->SmsRemaining = QStringLiteral("0");

    if (!korvtDMForm || !korvtDMForm->mainADOC.isOpen()) return;
    Dataset *dxsz = korvtDMForm->add(QStringLiteral("ADODS_dxsz"), QStringLiteral("select * from [短信设置]"));
    dxsz->open();
    if (!dxsz->empty()) {
        const Row &r = dxsz->row(0);
        form->SmsOnConsumption = r.boolean(QStringLiteral("消费短信"));
        form->SmsOnTopUp = r.boolean(QStringLiteral("充值短信"));
        form->SmsOnCheckIn = r.boolean(QStringLiteral("登记短信"));
    }
    dxsz->close();
}

QString AutoSmsText(SmsKind kind, const QString &name, const QString &card, double amount) {
    const QDateTime now = Clock::now();
    const QString when = QStringLiteral("%1月%2日 %3")
                             .arg(now.date().month())
                             .arg(now.date().day())
                             .arg(now.time().toString(QStringLiteral("hh:mm")));
    const QString signature = mainForm ? mainForm->SmsSignature : QString();
    return QStringLiteral("学员：") + name + QStringLiteral("(") + card + QStringLiteral(")于") + when +
           middlePart(kind, amount) + QStringLiteral("【") + signature + QStringLiteral("】");
}

bool SmsLoginMissing(bool switchOn, QWidget *parent) {
    if (!switchOn || !mainForm || mainForm->SmsLoginState != kNotLoggedIn) return false;
    ui::warning(QStringLiteral("请先登录再发短信！"), parent);
    return true;
}

void SendAutoSms(SmsKind kind, bool switchOn, const QString &name, const QString &card, const QString &mobile,
                 double amount, bool quiet, QWidget *parent) {
    if (!switchOn || !mainForm) return;
    if (SmsLoginMissing(switchOn, parent)) return;
    const SmsReply reply =
        SmsExchange(mainForm->SmsUrl, SmsSendRequest(mainForm->SmsAccount, mainForm->SmsPassword, mobile,
                                                     AutoSmsText(kind, name, card, amount)));
    if (reply.succeeded()) {
        mainForm->SmsRemaining = oneLess(mainForm->SmsRemaining);
        if (!quiet) ui::warning(QStringLiteral("短信发送成功！"), parent);
        return;
    }
    if (!quiet) ui::warning(reply.refusalText(), parent);
}

}  // namespace yoga
