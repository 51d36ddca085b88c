#pragma once
// The computer players' names, three different ones drawn for every match.

#include <array>
#include <string>

extern const std::array<std::string, 30> PlayerNames;
void PickPlayerNames();
