#pragma once
// The score table written on the score page after each deal: a heading, one row per recorded
// deal, the totals and, in the standard game, the result line. Each line has its own font
// instance, placed before it is written.

#include <array>
#include <string>

struct ScoreLine {
    int Font = 0; // index into the score fonts
    int X = 0;
    int Y = 0;
    std::string Text;
};

// Heading, up to ten deal rows, totals, result.
struct ScoreSheet {
    std::array<ScoreLine, 13> Lines;
    int Count = 0;

    // Room for the longest line in every slot from the start: a slot first used deals later
    // (a new row, the totals moving down) then needs no allocation in the middle of the game.
    ScoreSheet() {
        for (ScoreLine& line : Lines)
            line.Text.reserve(32);
    }
};

// The lines of the table from the game's scores, top to bottom. The texts are rebuilt in place,
// so a sheet that is filled every frame keeps its buffers.
void BuildScoreSheet(ScoreSheet& sheet);

// Appends `value` in plain decimal (a minus for negatives), right-aligned with blanks in a field
// of `width` characters; a longer number takes the room it needs.
void AppendNumberField(std::string& text, int value, int width);

// Writes the table onto the back buffer with the score fonts.
void DrawScorePage();
