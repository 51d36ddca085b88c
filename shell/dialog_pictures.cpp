#include "shell/dialog_pictures.h"

#include <QPixmap>

QLabel* MakePictureLabel(const QString& name, QSize size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(size);
    label->setAlignment(Qt::AlignCenter);
    QPixmap picture(QStringLiteral(":/dialog/") + name);
    if (picture.isNull()) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return label;
    }
    // The tool draws every picture at the size the dialog gives it; should one ever differ it is
    // fitted rather than cropped.
    if (picture.size() != size)
        picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    label->setPixmap(picture);
    return label;
}
