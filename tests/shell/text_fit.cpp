/*
 * Walks all the window's descendants and lists those whose text does not fit, as object name and
 * text.
 */
#include "text_fit.h"

#include <QAbstractButton>
#include <QLabel>

QStringList TextsCutOff(QWidget* window) {
    QStringList cut;
    for (auto* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        auto* label = qobject_cast<QLabel*>(widget);
        if (!label && !qobject_cast<QAbstractButton*>(widget)) continue;
        // A picture label has no text to measure.
        if (label && !label->pixmap().isNull()) continue;
        // Wrapped text grows downwards, so its height is compared.
        const bool fits = label && label->wordWrap()
                              ? label->heightForWidth(label->width()) <= label->height()
                              : widget->sizeHint().width() <= widget->width();
        if (!fits) cut << widget->objectName() + ": " + (label ? label->text() : "");
    }
    return cut;
}
