#include "message_box_catcher.h"

#include <QApplication>
#include <QMessageBox>

MessageBoxCatcher::MessageBoxCatcher() {
    // A modal box runs its own event loop, in which this timer keeps firing.
    Watch.setInterval(0);
    QObject::connect(&Watch, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        ++Count;
        Title = box->windowTitle();
        Text = box->text();
        Icon = box->icon();
        box->done(QMessageBox::Ok);
    });
    Watch.start();
}
