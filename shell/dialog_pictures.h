#pragma once
// The pictures of the options dialog: the banner across the top and one sample card per deck.

#include <QLabel>
#include <QSize>
#include <QString>

// A label of exactly `size` showing the built-in picture `name` ("banner.png", "deck_Royal.png",
// ...). A program built without the pictures shows a plain sunken frame there instead.
QLabel* MakePictureLabel(const QString& name, QSize size, QWidget* parent);
