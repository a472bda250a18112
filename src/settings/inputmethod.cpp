/*
 * Switches the fcitx5 input method as text controls get the focus. ApplyInputMethod looks up the
 * listed controls in the existing top-level windows and stores the method's name on each as a
 * dynamic property. One shared event filter reads that property on FocusIn and passes it to
 * switchInputMethod. Windows must therefore exist before ApplyInputMethod runs; one created later
 * is reached only by another call.
 */
#include "settings/inputmethod.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace yoga {
namespace {
const char *kProperty = "yogaInputMethod";

// The lambda runs once, at the first call, and its result is kept for the life of the process, a
// null one included. Callers must test for null.
QDBusInterface *controller() {
    static QDBusInterface *iface = [] {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return static_cast<QDBusInterface *>(nullptr);
        auto *i = new QDBusInterface(QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
                                     QStringLiteral("org.fcitx.Fcitx.Controller1"), bus);
        // In milliseconds: a blocking call such as AvailableInputMethods gives up after one second
        // instead of holding the window longer.
        i->setTimeout(1000);
        if (!i->isValid()) {
            delete i;
            return static_cast<QDBusInterface *>(nullptr);
        }
        return i;
    }();
    return iface;
}

class FocusSwitcher : public QObject {
public:
    using QObject::QObject;
    // Only watches: returning false lets the control handle the focus event as usual.
    bool eventFilter(QObject *obj, QEvent *ev) override {
        if (ev->type() == QEvent::FocusIn) {
            const QString name = obj->property(kProperty).toString();
            if (!name.isEmpty()) switchInputMethod(name);
        }
        return false;
    }
};

// One filter serves all controls because the name is kept on the control, not in the filter. qApp
// owns it, so the application object must exist before the first call.
FocusSwitcher *switcher() {
    static FocusSwitcher *s = new FocusSwitcher(qApp);
    return s;
}

// The windows and the controls whose text the club types in Chinese.
struct Target {
    const char *window;
    QStringList controls;
};
// Both ends are included: edits(1, 3) gives Edit1, Edit2 and Edit3.
QStringList edits(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << QStringLiteral("Edit%1").arg(i);
    return out;
}
// The entries are matched against object names at run time, so renaming a window or control
// without changing this table silently drops it from the switching.
QVector<Target> targets() {
    QVector<Target> t;
    for (const char *w : {"mainForm", "dhspForm", "dhsptjForm", "editlbForm", "gzrysingleForm", "hyczForm", "hyqjForm",
                          "hyxftjForm", "hyxxForm", "jhcxForm", "sjtxForm", "spjhForm", "spthForm", "xfcxForm",
                          "xzjsrForm", "yuangszForm", "ygxfForm", "fyszForm", "zwlrsForm"})
        t.append({w, {QStringLiteral("Edit1")}});
    for (const char *w : {"hyqjlrForm", "czygForm"}) t.append({w, {QStringLiteral("Edit2")}});
    for (const char *w : {"gmsjForm", "sjxfForm", "zjdhspForm"}) t.append({w, {QStringLiteral("Edit3")}});
    t.append({"zjtxForm", {QStringLiteral("Memo1")}});
    for (const char *w : {"hyxfForm", "hythForm", "kccxForm", "klxszForm", "spxxForm", "xzygForm", "ygglForm",
                          "fyxmForm", "sjxmForm"})
        t.append({w, edits(1, 2)});
    t.append({"sjglForm", edits(1, 3)});
    for (const char *w : {"hylfForm", "yglrForm"}) t.append({w, edits(1, 4)});
    t.append({"zjygForm", edits(1, 3) << QStringLiteral("Memo1")});
    t.append({"spxxlrForm", {QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3"),
                             QStringLiteral("Edit6")}});
    t.append({"hyjfForm", {QStringLiteral("Edit2"), QStringLiteral("Edit3"), QStringLiteral("Edit6")}});
    t.append({"userinfoForm", edits(1, 5)});
    t.append({"fsdxForm", edits(1, 4) << QStringLiteral("Memo1") << QStringLiteral("Memo2")});
    t.append({"gjcxForm", edits(1, 10)});
    t.append({"hyxxlrForm",
              edits(1, 13) << QStringLiteral("Edit16") << QStringLiteral("Edit17") << QStringLiteral("Memo1")});
    return t;
}
}  // namespace

QStringList installedInputMethods() {
    QStringList out;
    QDBusInterface *c = controller();
    if (!c) return out;
    QDBusMessage reply = c->call(QStringLiteral("AvailableInputMethods"));
    // A D-Bus error or a timeout ends here too, with the empty list.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return out;
    const QDBusArgument arg = reply.arguments().first().value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        QString unique, name, native, icon, label, lang;
        bool configurable = false;
        arg.beginStructure();
        // D-Bus arguments are read in sequence, so the seven fields must be taken in exactly this
        // order and with these types, although only the first is kept.
        arg >> unique >> name >> native >> icon >> label >> lang >> configurable;
        arg.endStructure();
        out.append(unique);
    }
    arg.endArray();
    return out;
}

void switchInputMethod(const QString &name) {
    // Does not wait for the reply, so a slow service does not hold up the change of focus.
    if (QDBusInterface *c = controller()) c->asyncCall(QStringLiteral("SetCurrentIM"), name);
}

void setControlInputMethod(QWidget *control, const QString &name) {
    control->setProperty(kProperty, name);
    // Removing comes first so that an empty name leaves the control without the filter; otherwise
    // it is installed again below.
    control->removeEventFilter(switcher());
    if (!name.isEmpty()) control->installEventFilter(switcher());
}

QString controlInputMethod(const QWidget *control) { return control->property(kProperty).toString(); }

void ApplyInputMethod(const QString &name) {
    const auto tops = QApplication::topLevelWidgets();
    for (const Target &t : targets()) {
        QWidget *window = nullptr;
        // The loop does not stop at a match, so of several top-level widgets with the same name
        // the last one is taken.
        for (QWidget *w : tops)
            if (w->objectName() == QLatin1String(t.window)) window = w;
        if (!window) continue;  // a window this build does not have
        for (const QString &c : t.controls)
            if (auto *control = window->findChild<QWidget *>(c)) setControlInputMethod(control, name);
    }
}


}  // namespace yoga
