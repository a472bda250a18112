#include "ui/widgets.h"

#include "data/clock.h"
#include "data/dates.h"
#include "data/money.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <QToolButton>

namespace yoga::ui {

namespace {
bool isEnterKey(QEvent *ev) {
    if (ev->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent *>(ev)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Enter on a focused push or tool button presses it, as Space does; check
// boxes and radio buttons are fields, left with Enter like the others.
bool pressedByEnter(QObject *obj, QEvent *ev) {
    auto *b = qobject_cast<QAbstractButton *>(obj);
    if (!b || !(qobject_cast<QPushButton *>(b) || qobject_cast<QToolButton *>(b)) || !isEnterKey(ev)) return false;
    // a held key presses once
    if (!static_cast<QKeyEvent *>(ev)->isAutoRepeat() && b->isEnabled()) b->click();
    return true;
}

class EnterPresses : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *obj, QEvent *ev) override { return pressedByEnter(obj, ev); }
};

}  // namespace

QPushButton *button(QWidget *parent, const QString &name, const QString &caption) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->installEventFilter(new EnterPresses(b));
    return b;
}

QLineEdit *edit(QWidget *parent, const QString &name) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QLineEdit *passwordEdit(QWidget *parent, const QString &name) {
    QLineEdit *e = edit(parent, name);
    e->setEchoMode(QLineEdit::Password);
    // every password of the club is typed as a row of "*"
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    return e;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QComboBox *dropDownList(QWidget *parent, const QString &name) {
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(false);
    return c;
}

QComboBox *dropDown(QWidget *parent, const QString &name) {
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption) {
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QToolButton *memberPickerButton(QWidget *parent, const QString &name) {
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("…"));
    b->setToolTip(QStringLiteral("请点击按钮查询会员"));
    return b;
}

namespace {
class OverlayPanel : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    // The house style sheet frames group boxes, and Qt then fills no
    // background under them: this one lies over a list and paints its own.
    void paintEvent(QPaintEvent *e) override {
        QPainter(this).fillRect(rect(), palette().window());
        QGroupBox::paintEvent(e);
    }
};
}  // namespace

QGroupBox *overlayPanel(QWidget *parent, const QString &name, const QString &caption) {
    auto *g = new OverlayPanel(caption, parent);
    g->setObjectName(name);
    g->setProperty("overlay", true);  // its frame stands out from the list under it
    return g;
}

QLabel *captionBar(QWidget *parent, const QString &text) {
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background: #336699; color: white; font-weight: bold; padding: 3px"));
    return l;
}

namespace {
// The day before the first stored one stands for "no date" and shows as
// blank; a field holds the stored days only, so that no typed or stepped date
// can read as none or be refused when saved.
const QDate kFirstDate = kFirstStoredDate;
const QDate kNoDate = kFirstDate.addDays(-1);

class DateField : public QDateEdit {
public:
    DateField(QWidget *parent, bool emptyAllowed) : QDateEdit(parent), allowEmpty(emptyAllowed) {
        setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        setCalendarPopup(true);
        setSpecialValueText(QStringLiteral(" "));
        setMinimumDate(allowEmpty ? kNoDate : kFirstDate);
        setMaximumDate(kLastStoredDate);
        connect(this, &QDateEdit::dateChanged, this, [this](const QDate &d) {
            // A refused empty date is shown only until a date is chosen.
            if (!allowEmpty && d != kNoDate && minimumDate() == kNoDate) setMinimumDate(kFirstDate);
        });
    }

    void show(const QDate &d) {
        if (d.isValid() && d >= kFirstDate) {
            setDate(d);
            return;
        }
        setMinimumDate(kNoDate);
        setDate(kNoDate);
    }

    bool empty() const { return date() == kNoDate; }

    void stepBy(int steps) override {
        if (empty())
            startToday();
        else
            QDateEdit::stepBy(steps);
    }

protected:
    void keyPressEvent(QKeyEvent *e) override {
        if (allowEmpty && e->key() == Qt::Key_Delete) {
            setDate(kNoDate);
            return;
        }
        if (empty() && e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) startToday();
        QDateEdit::keyPressEvent(e);
    }
    void mousePressEvent(QMouseEvent *e) override {
        if (empty()) startToday();
        QDateEdit::mousePressEvent(e);
    }

private:
    void startToday() {
        setDate(Clock::today());
        setSelectedSection(QDateTimeEdit::YearSection);
    }
    bool allowEmpty;
};
}  // namespace

QDateEdit *dateEdit(QWidget *parent, const QString &name, EmptyDate empty) {
    auto *e = new DateField(parent, empty == EmptyDate::Allowed);
    e->setObjectName(name);
    return e;
}

void setDate(QDateEdit *e, const QDate &d) {
    if (auto *f = dynamic_cast<DateField *>(e))
        f->show(d);
    else
        e->setDate(d.isValid() ? d : e->minimumDate());
}

QDate dateOf(const QDateEdit *e) {
    const QDate d = e->date();
    return d.isValid() && d > kNoDate ? d : QDate();
}

void addRow(QGridLayout *grid, const QString &caption, QWidget *control) {
    const int r = grid->rowCount();
    grid->addWidget(new QLabel(caption), r, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(control, r, 1);
}

QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons) {
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QWidget *b : buttons) row->addWidget(b);
    return row;
}

QHBoxLayout *flatButtonBar(std::initializer_list<QPushButton *> buttons) {
    auto *row = new QHBoxLayout;
    for (QPushButton *b : buttons) {
        b->setFlat(true);
        row->addWidget(b);
    }
    row->addStretch();
    return row;
}

namespace {
bool isMemo(const QWidget *w) { return qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w); }

// The control a focused widget is part of: a date edit or a drop-down list
// for its own inner line edit.
QWidget *controlOf(QWidget *w) {
    while (QWidget *p = w->parentWidget()) {
        if (!qobject_cast<QComboBox *>(p) && !qobject_cast<QAbstractSpinBox *>(p)) break;
        w = p;
    }
    return w;
}

// The next control of the window's focus chain that can take the focus
// from the keyboard and is not part of `from` (a date edit's inner line
// edit hands the focus back to the date edit).
QWidget *nextControl(QWidget *from) {
    QWidget *top = from->window();
    for (QWidget *next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
        if (next->focusProxy() || from->isAncestorOf(next) || next->window() != top) continue;
        if (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() || !next->isVisibleTo(top)) continue;
        return next;
    }
    return nullptr;
}

class EnterFilter : public QObject {
public:
    explicit EnterFilter(QWidget *window) : QObject(window), window(window) {}
    bool eventFilter(QObject *obj, QEvent *ev) override {
        if (pressedByEnter(obj, ev)) return true;
        if (!isEnterKey(ev)) return false;
        auto *w = qobject_cast<QWidget *>(obj);
        // A drop-down's open list is a window of its own: Enter chooses there.
        // A memo takes Enter as a new line.
        if (!w || w->window() != window || isMemo(w) || (w->parentWidget() && isMemo(w->parentWidget())))
            return false;
        if (QWidget *next = nextControl(controlOf(w))) next->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    QWidget *window;
};
}  // namespace

void enterMovesFocus(QWidget *window) {
    auto *f = new EnterFilter(window);
    const auto children = window->findChildren<QWidget *>();
    for (QWidget *c : children) {
        c->installEventFilter(f);
        // Tab leaves a memo, so that the keyboard can get out of it
        if (auto *memo = qobject_cast<QPlainTextEdit *>(c)) memo->setTabChangesFocus(true);
        if (auto *memo = qobject_cast<QTextEdit *>(c)) memo->setTabChangesFocus(true);
    }
}

namespace {
// A control that can take the focus from the keyboard now.
bool canTakeFocus(QWidget *w, QWidget *window) {
    return w && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window) &&
           w->window() == window;
}

QWidget *firstControl(QWidget *window) {
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (canTakeFocus(w, window)) return w;
    return nullptr;
}

// A window's opening focus, given at each showing. Qt would keep the focus
// the window had when it was hidden (or that a late activation gave it
// while hidden), so the showing sets it, whatever happened meanwhile.
class OpeningFocus : public QObject {
public:
    explicit OpeningFocus(QWidget *window) : QObject(window), window(window) { window->installEventFilter(this); }
    QPointer<QWidget> control;

    bool eventFilter(QObject *obj, QEvent *ev) override {
        // a spontaneous showing is a minimized window restored: it keeps its focus
        if (obj == window && ev->type() == QEvent::Show && !ev->spontaneous()) open();
        return false;
    }
    void open() {
        QWidget *to = canTakeFocus(control, window) ? control.data() : firstControl(window);
        if (to) to->setFocus(Qt::OtherFocusReason);
    }

private:
    QWidget *window;
};
}  // namespace

void setOpeningFocus(QWidget *window, QWidget *control) {
    OpeningFocus *rule = nullptr;
    for (QObject *c : window->children())
        if ((rule = dynamic_cast<OpeningFocus *>(c))) break;
    if (!rule) rule = new OpeningFocus(window);
    if (!control) return;
    rule->control = control;
    if (window->isVisible()) rule->open();  // named while the window is up: at once
}

void makeCountField(QLineEdit *e) {
    // nine digits at most: what is typed can always be stored
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), e));
}

void makeWholeNumberField(QLineEdit *e) {
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,10}")), e));
}

namespace {
// Entering a money field selects its amount, so that what is typed replaces
// it: a click would leave the caret in "0.00", where the validator refuses
// every digit at the end and a digit at the start multiplies the amount.
class SelectOnEntry : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *obj, QEvent *ev) override {
        auto *e = qobject_cast<QLineEdit *>(obj);
        if (!e) return false;
        if (ev->type() == QEvent::FocusIn) {
            // a click places the caret after the focus comes: select when it is done
            if (static_cast<QFocusEvent *>(ev)->reason() == Qt::MouseFocusReason)
                clicked = e;
            else
                e->selectAll();
        } else if (ev->type() == QEvent::MouseButtonRelease && clicked == e) {
            clicked = nullptr;
            if (!e->hasSelectedText()) e->selectAll();
        }
        return false;
    }

private:
    QLineEdit *clicked = nullptr;
};
}  // namespace

void makeMoneyField(QLineEdit *e) {
    e->installEventFilter(new SelectOnEntry(e));
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,12}(\\.[0-9]{0,2})?")), e));
}

void makeRateField(QLineEdit *e) {
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}(\\.[0-9]{0,15})?")), e));
}

bool countValue(const QLineEdit *e, int &out) { return parseCount(e->text(), out); }

void makeOpenDialog(QFileDialog *dialog) {
    // the program's own dialog, so that it speaks the program's language everywhere
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("查找范围："));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("文件名："));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("文件类型："));
    dialog->setLabelText(QFileDialog::Accept, QStringLiteral("打开"));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
}

QString choosePicture(QWidget *parent, const QString &folder) {
    QFileDialog dialog(parent, QStringLiteral("选择照片"), folder,
                       QStringLiteral("图片文件 (*.jpg *.jpeg *.bmp *.png)"));
    dialog.setObjectName(QStringLiteral("PictureDialog"));
    makeOpenDialog(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

QFont songti(int pointSize) {
    QFont f(QStringLiteral("Noto Serif CJK SC"), pointSize);
    f.setStyleHint(QFont::Serif);
    return f;
}

QFont zhongsong(int pointSize) {
    QFont f(QStringLiteral("Noto Serif CJK SC"), pointSize);
    f.setBold(true);
    return f;
}

}  // namespace yoga::ui
