#pragma once
// The sharp archive, res044hd.pak, beside res044.pak: every picture the table draws, drawn
// HdScale times the classic picture's size from the same sources, with real transparency
// where the classic picture is keyed on magenta.

#include <string>

inline constexpr int HdScale = 4;

// The sharp picture's entry name: the classic entry's name with its extension replaced
// ("Royal_QS.BMP" -> "Royal_QS.png").
std::string HdEntryName(const std::string& classic, const std::string& extension = ".png");
