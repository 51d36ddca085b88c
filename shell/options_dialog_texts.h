#pragma once
// The longer texts of the options dialog: the notice under the banner, the requirements, the
// rules, the credits and the licence.

#include <QString>
#include <QStringList>

QString NoticeText();
QString RequiresText();
QString RequiresToolTip();
QString RulesText();       // rich text for the rules page
QString RulesSourceNote(); // the line before the link under the rules
QString RulesAddress();    // the address the link shows
QStringList CreditLines(); // seven lines
QString LicenceText();     // rich text for the licence page
