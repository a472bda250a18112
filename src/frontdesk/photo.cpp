/*
 * Shows one picture in a modal dialog of the picture's own size, placed over the front desk
 * window. The file is loaded first, and a failed load ends in a warning before the shared dialog
 * is touched. That dialog, photoForm, has to be constructed before the first call.
 */
#include "frontdesk/photo.h"

#include "frontdesk/frontdesk.h"
#include "ui/messages.h"
#include "ui/style.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace yoga {

TphotoForm *photoForm = nullptr;

TphotoForm::TphotoForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("photoForm"));
    setWindowTitle(QStringLiteral("会员照片"));
    setModal(true);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    auto *lay = new QVBoxLayout(this);
    // Without margins the label fills the dialog exactly, so the scaled picture keeps its own
    // size.
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(Image1);
}

QPoint photoViewerOffset(const QSize &mainWindow, const QSize &picture) {
    // In a window 1000 wide a picture 400 wide starts at 300, and one 1200 wide at 0.
    return {picture.width() > mainWindow.width() ? 0 : (mainWindow.width() - picture.width()) / 2,
            picture.height() > mainWindow.height() ? 0 : (mainWindow.height() - picture.height()) / 2};
}

void ShowPhotoViewer(const QString &path, QWidget *parent) {
    // A file that is no readable picture is as good as missing: there is nothing to show.
    const QPixmap pic = ui::memberPhoto(path);
    if (pic.isNull()) {
        ui::warning(QStringLiteral("该会员照片不存在！"), parent);
        return;
    }
    photoForm->Image1->setPixmap(pic);
    photoForm->setFixedSize(pic.size());
    if (QWidget *desk = frontDesk().window())
        photoForm->move(desk->geometry().topLeft() + photoViewerOffset(desk->size(), pic.size()));
    photoForm->exec();
}

}  // namespace yoga
