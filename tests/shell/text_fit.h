#pragma once
// Finds the texts of a window that would be cut off on the screen: a label or button narrower
// than its text, or a wrapped text taller than its room. Only visible widgets count.

#include <QStringList>

class QWidget;

QStringList TextsCutOff(QWidget* window);
