#pragma once
// The desktop icons of the two programs: for the game two cards with a heart on the front one,
// for the archive browser a card lifted out of a crate. Drawn at each size the desktop's icon
// theme gets, so small icons are rendered for their size instead of scaled down.

#include <string>
#include <vector>

// Writes DIR/<size>/hearts.png and DIR/<size>/hearts-pak.png for every size.
void WriteAppIcons(const std::string& dir, const std::vector<int>& sizes);
