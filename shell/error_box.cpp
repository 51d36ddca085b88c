#include "shell/error_box.h"

#include <QMessageBox>
#include <QString>

void ShowErrorBox(const std::string& message) {
    // The message's lines end in CR LF; a label shows the CR as a glyph of its own.
    QString text = QString::fromStdString(message);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Hearts"), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
