/*
 * Gives the application its look and draws the small pictures its windows show.
 * applyApplicationStyle() sets style, translation, palette and font, and ends with the sheet from
 * applicationStyleSheet(); emphasize() merely sets a property that rules in that sheet match. The
 * picture functions stand apart from this and return finished pixmaps or icons. showMemberPhoto()
 * loads through memberPhoto(), where a null pixmap means there is no photo to show. The
 * application object must exist before the style is applied or a pixmap is made.
 */
#include "ui/style.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QStyleFactory>
#include <QTranslator>

namespace yoga::ui {

// Rules in square brackets match dynamic properties, so the names "plain", "emphasis" and
// "overlay" must stay the same here and where they are set. A focused push button trades padding
// for border: 1+3 and 1+10 pixels become 2+2 and 2+9, so its text does not shift. The disabled
// rule names the emphasised line edit again, so that a disabled one turns grey and loses its bold.
QString applicationStyleSheet() {
    return QStringLiteral(R"(
QMenuBar { background: #efe6f5; border-bottom: 1px solid #c9b3d9; }
QMenuBar::item { padding: 3px 10px; background: transparent; }
QMenuBar::item:selected { background: #d9c4e8; }
QMenu { background: #fbf8fd; border: 1px solid #a98bbf; }
QMenu::item { padding: 4px 24px 4px 20px; }
QMenu::item:selected { background: #d9c4e8; color: #2b1038; }
QMenu::item:disabled { color: #a09aa6; }
QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbf8fd, stop:1 #e4d6ee);
           border-bottom: 1px solid #c9b3d9; spacing: 2px; }
QToolBar QToolButton { border: 1px solid transparent; border-radius: 3px; }
QToolBar QToolButton:hover { border-color: #a98bbf; background: #efe4f6; }
QToolBar QToolButton:pressed { background: #d9c4e8; }
QToolBar QToolButton:disabled { color: #a09aa6; }
QStatusBar { background: #efe6f5; border-top: 1px solid #c9b3d9; }
QStatusBar QLabel { border: 1px solid #c9b3d9; padding: 0 2px; }
QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e6dbee);
              border: 1px solid #a98bbf; border-radius: 3px; padding: 3px 10px; min-height: 18px; }
QPushButton:hover { background: #f3ebf8; }
QPushButton:pressed { background: #d9c4e8; }
QPushButton:focus { border: 2px solid #6d3f8f; padding: 2px 9px; }
QPushButton:disabled { color: #a09aa6; border-color: #cfc6d6; background: #f1eef3; }
QToolButton { border: 1px solid #a98bbf; border-radius: 2px; background: #fbf8fd; }
QToolButton:focus { border-color: #4b2763; background: #e9def1; }
QLineEdit, QComboBox, QPlainTextEdit, QTextEdit, QDateEdit, QSpinBox {
    background: #ffffff; border: 1px solid #a98bbf; border-radius: 2px; padding: 1px 3px; }
QLineEdit:focus, QComboBox:focus, QPlainTextEdit:focus, QTextEdit:focus { border-color: #6d3f8f; }
QComboBox QAbstractItemView { background: #ffffff; color: #2b1038; border: 1px solid #a98bbf; outline: 0;
                              selection-background-color: #d9c4e8; selection-color: #2b1038; }
QComboBox { selection-background-color: #d9c4e8; selection-color: #2b1038; }
QTextEdit[plain="true"] { background: palette(window); border: none; }
QLineEdit[emphasis="true"] { color: #ff0000; font-weight: bold; }
QLineEdit:disabled, QComboBox:disabled, QDateEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled,
QLineEdit[emphasis="true"]:disabled { background: #f1eef3; color: #807a86; font-weight: normal; }
QGroupBox { border: 1px solid #c9b3d9; border-radius: 3px; margin-top: 8px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #4b2763; }
QGroupBox[overlay="true"] { border-color: #8e5cb0; }
QTabWidget::pane { border: 1px solid #c9b3d9; top: -1px; background: #fbf8fd; }
QTabBar::tab { background: #e9def1; border: 1px solid #c9b3d9; padding: 3px 10px; margin-right: 2px; }
QTabBar::tab:selected { background: #fbf8fd; border-bottom-color: #fbf8fd; color: #4b2763; }
QTabBar::tab:hover { background: #f3ebf8; }
QHeaderView::section { background: #eadff2; border: 0; border-right: 1px solid #c9b3d9;
                       border-bottom: 1px solid #c9b3d9; padding: 2px; }
QTableView { background: #ffffff; border: 1px solid #c9b3d9; }
QScrollBar:vertical { background: #f1eaf6; width: 14px; }
QScrollBar:horizontal { background: #f1eaf6; height: 14px; }
QScrollBar::handle { background: #cbb5db; border-radius: 3px; min-height: 20px; min-width: 20px; }
QSplitter::handle { background: #e0d2ea; }
)");
}

void applyApplicationStyle() {
    // An unknown style name yields null, and the current style then stays. The application takes
    // ownership of the new style.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    // Qt's own texts (a file dialog's views, a field's menu) in the program's language
    static QTranslator qtTexts;
    // Installing keeps only a pointer, hence the static translator, which outlives this call. If
    // the file can't be loaded, nothing is installed and Qt's texts keep their default language.
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    // Read after the style is set; the three colours below change, the other roles are kept.
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Window, QColor(0xf4, 0xef, 0xf8));
    pal.setColor(QPalette::Button, QColor(0xf3, 0xeb, 0xf8));
    pal.setColor(QPalette::Highlight, QColor(0x8e, 0x5c, 0xb0));
    QApplication::setPalette(pal);
    // One face for Chinese and digits alike, so grid columns sized for dates fit them.
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
    // The sheet's palette(window) refers to the window colour set above.
    qApp->setStyleSheet(applicationStyleSheet());
}

// The sheet matches properties when a widget is polished, so set this before the field is first
// shown; a later change needs the field polished again.
void emphasize(QWidget *field) { field->setProperty("emphasis", true); }

QIcon captionIcon(const QString &caption, const QColor &color, int size) {
    QPixmap pic(size, size);
    pic.fill(Qt::transparent);
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.darker(140), 1.5));
    p.setBrush(color);
    // The inset leaves room for the outline: at size 32 the circle runs from 1.5 to 30.5, and half
    // the 1.5 pen adds 0.75 on each side, still inside the picture.
    p.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(size / 2);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // Only the first character is drawn; an empty caption leaves a plain disc.
    p.drawText(pic.rect(), Qt::AlignCenter, caption.left(1));
    p.end();
    return QIcon(pic);
}

QPixmap memberPhoto(const QString &path) {
    QPixmap pic;
    // An empty path, a directory, a missing file and an unreadable image all end in the same null
    // pixmap.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !pic.load(path)) return {};
    return pic;
}

// Exactly one of the two labels is left unhidden. The fallback's own picture is not touched, so
// the caller provides it.
bool showMemberPhoto(QLabel *fallback, QLabel *photo, const QString &path) {
    const QPixmap pic = memberPhoto(path);
    const bool shown = !pic.isNull();
    if (shown)
        photo->setPixmap(pic);
    else
        photo->clear();
    // Without a photo the label has been cleared too, so a previous member's picture can't
    // reappear.
    fallback->setVisible(!shown);
    photo->setVisible(shown);
    return shown;
}

QPixmap defaultMemberPicture(const QSize &size) {
    QPixmap pic(size);
    pic.fill(QColor(236, 230, 242));
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(180, 160, 200));
    const qreal w = size.width(), h = size.height();
    // Measured by the shorter side, so the head stays a circle that fits: 100 by 120 gives a
    // diameter of 34, with its left edge at 33.
    const qreal head = std::min(w, h) * 0.34;
    p.drawEllipse(QRectF((w - head) / 2, h * 0.18, head, head));
    QPainterPath body;
    // The shoulders start a tenth of the head below it and run past the lower edge, which cuts off
    // the bottom corners: at 100 by 120 they go from 59 to 167.
    body.addRoundedRect(QRectF(w * 0.18, h * 0.18 + head * 1.1, w * 0.64, h * 0.9), w * 0.3, w * 0.3);
    p.drawPath(body);
    p.end();
    return pic;
}

}  // namespace yoga::ui
