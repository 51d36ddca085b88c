#pragma once
// Catches the message boxes a window opens while the catcher lives (they would block the test),
// records what the last one said and closes it.

#include <QString>
#include <QTimer>

class MessageBoxCatcher {
  public:
    MessageBoxCatcher();

    int Count = 0;
    QString Title;
    QString Text;
    int Icon = 0; // QMessageBox::Icon

  private:
    QTimer Watch;
};
