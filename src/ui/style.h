#pragma once
// The program's one look: the application style sheet every window shares,
// and the drawn icons of the tool bar and the navigation lists.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace yoga::ui {

QString applicationStyleSheet();
// Applied once at start-up, before the windows are created.
void applyApplicationStyle();

// A round badge with the caption's first character.
QIcon captionIcon(const QString &caption, const QColor &color, int size = 32);

// The default picture of a member without a photo.
QPixmap defaultMemberPicture(const QSize &size);

}  // namespace yoga::ui
