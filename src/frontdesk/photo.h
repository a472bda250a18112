#pragma once
// The photo viewer: a member's photo at its own size.

#include <QDialog>

class QLabel;

namespace yoga {

class TphotoForm : public QDialog {
    Q_OBJECT
public:
    explicit TphotoForm(QWidget *parent = nullptr);
    QLabel *Image1;
};

extern TphotoForm *photoForm;

// Where the viewer's top-left corner goes inside the main window: centred,
// or 0 on an axis where the picture is larger.
QPoint photoViewerOffset(const QSize &mainWindow, const QSize &picture);

// Shows the photo file modally over the main window; a missing or unreadable
// file says "该会员照片不存在！".
void ShowPhotoViewer(const QString &path, QWidget *parent = nullptr);

}  // namespace yoga
