#include "sms/autosms.h"

#include "sms/gateway.h"
#include "ui/messages.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace yoga {

namespace {
// While the desk waits for the gateway after a visit or a payment (stored
// already), the windows keep painting and a small note says that an SMS is
// going out. What is typed or clicked meanwhile is dropped, so that it does
// not land in some field when the answer comes.
class SendingNote : public QObject {
public:
    explicit SendingNote(QWidget *parent) {
        note = new QLabel(QStringLiteral("正在发送短信…"), nullptr,
                          Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        note->setObjectName(QStringLiteral("SmsSendingNote"));
        note->setAttribute(Qt::WA_ShowWithoutActivating);
        note->setMargin(8);
        note->setStyleSheet(QStringLiteral("background: #fbf8fd; border: 1px solid #a98bbf;"));
        note->adjustSize();
        if (QWidget *w = parent ? parent->window() : QApplication::activeWindow()) {
            const QRect r = w->frameGeometry();
            note->move(r.center().x() - note->width() / 2, r.bottom() - note->height() - 24);
        }
        note->show();
        qApp->installEventFilter(this);
    }
    ~SendingNote() override {
        qApp->removeEventFilter(this);
        delete note;
    }
    bool eventFilter(QObject *, QEvent *ev) override {
        switch (ev->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Close:  // a window is not closed under the handler that waits
            return true;
        default:
            return false;
        }
    }

private:
    QLabel *note;
};
}  // namespace

bool SmsLoginMissing(bool switchOn, QWidget *parent) {
    if (!switchOn || smsSession().loggedIn()) return false;
    ui::warning(QStringLiteral("请先登录再发短信！"), parent);
    return true;
}

void SendAutoSms(SmsKind kind, bool switchOn, const QString &name, const QString &card, const QString &mobile,
                 double amount, bool quiet, QWidget *parent) {
    if (!switchOn) return;
    if (SmsLoginMissing(switchOn, parent)) return;
    SmsSession &s = smsSession();
    const QString line = SmsSendRequest(s.SmsAccount, s.SmsPassword, mobile, AutoSmsText(kind, name, card, amount));
    SmsReply reply;
    {
        const SendingNote sending(parent);
        reply = SmsExchange(s.SmsUrl, line, {s.SmsAutoWaitMs, true});
    }
    if (reply.succeeded()) {
        s.countSent();
        if (!quiet) ui::warning(QStringLiteral("短信发送成功！"), parent);
        return;
    }
    if (!quiet) ui::warning(reply.refusalText(), parent);
}

}  // namespace yoga
