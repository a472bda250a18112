#pragma once
// The program's one look: the application style sheet every window shares,
// and the drawn icons of the tool bar and the navigation lists.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

namespace yoga::ui {

QString applicationStyleSheet();
// Applied once at start-up, before the windows are created; with it Qt's
// own texts in Chinese.
void applyApplicationStyle();

// A value field in red bold (a card's visits, days and price); grey like
// every other field while it is disabled.
void emphasize(QWidget *field);

// A round badge with the caption's first character.
QIcon captionIcon(const QString &caption, const QColor &color, int size = 32);

// The default picture of a member without a photo.
QPixmap defaultMemberPicture(const QSize &size);
// A member's photo file; a null picture when the path is empty, the file is
// missing or it is no readable picture.
QPixmap memberPhoto(const QString &path);
// The photo frame of a window: the photo in `photo` when there is one, else
// the default picture in `fallback`; exactly one of them is visible.
bool showMemberPhoto(QLabel *fallback, QLabel *photo, const QString &path);

}  // namespace yoga::ui
