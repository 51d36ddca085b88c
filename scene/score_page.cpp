/*
 * Turns the game's scores into placed lines of text and writes them with the score fonts.
 * DrawScorePage has BuildScoreSheet refill one kept sheet from the game state, line by line
 * through NextLine, then draws each line with the font it names. The columns line up because
 * numbers are padded to one field width and the font advances equally for each character.
 */
#include "scene/score_page.h"

#include "platform/display.h"
#include "rules/game_state.h"
#include "scene/image_assets.h"

#include <charconv>

namespace {

// Deal rows take the fonts from 1 up, so a ninth row shares this one with the totals.
constexpr int TotalsFont = 9;
constexpr int ResultFont = 10;
// The standard game's four columns sit further left than the partnership game's two.
constexpr int StandardIndent = 65;
constexpr int PartnershipIndent = 40;
constexpr int StandardField = 4;
constexpr int PartnershipField = 5;

// Filled every frame of the score page; its strings keep their buffers from frame to frame.
ScoreSheet Sheet;

// The caller must keep to the sheet's 13 slots: heading, ten rows, totals and result fill them
// exactly.
ScoreLine& NextLine(ScoreSheet& sheet, int font, int x, int y) {
    ScoreLine& line = sheet.Lines[sheet.Count++];
    line.Font = font;
    line.X = x;
    line.Y = y;
    line.Text.clear();
    return line;
}

void AppendHeading(std::string& text) {
    if (G.StandardGame) {
        text.append(" Me ");
        text.append(G.PlayerName1).append(" ");
        text.append(G.PlayerName2).append(" ");
        text.append(G.PlayerName3);
    } else {
        text.append("   We").append(G.ScoreHeadingGap).append("They ");
    }
}

} // namespace

// The buffer holds any 32-bit value with its sign (11 characters at most). For example, -13 in a
// field of 5 becomes two blanks and "-13".
void AppendNumberField(std::string& text, int value, int width) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const int length = static_cast<int>(end - digits);
    if (length < width) text.append(static_cast<size_t>(width - length), ' ');
    text.append(digits, end);
}

void BuildScoreSheet(ScoreSheet& sheet) {
    sheet.Count = 0;
    const bool standard = G.StandardGame;
    const int x = G.ScoreColumnX - (standard ? StandardIndent : PartnershipIndent);
    const int field = standard ? StandardField : PartnershipField;
    const int columns = standard ? 4 : 2;

    AppendHeading(NextLine(sheet, 0, x, G.ScoreTopY).Text);
    // Row 0 is the heading, so deal r sits r steps below it and reads history entry r - 1.
    for (int r = 1; r <= G.HistoryCount; ++r) {
        std::string& row = NextLine(sheet, r, x, G.ScoreTopY + r * G.ScoreRowStep).Text;
        for (int n = 0; n < columns; ++n)
            AppendNumberField(row, ScoreHistoryOf(n)[r - 1], field);
    }

    const int totalsX = G.ScoreTotalX - (standard ? StandardIndent : PartnershipIndent);
    std::string& totals = NextLine(sheet, TotalsFont, totalsX, G.ScoreTotalY).Text;
    for (int n = 0; n < columns; ++n)
        AppendNumberField(totals, MatchScoreOf(n), field);

    if (standard)
        NextLine(sheet, ResultFont, G.ScoreResultX - StandardIndent, G.ScoreResultY)
            .Text.append(G.MatchResultText);
}

void DrawScorePage() {
    BuildScoreSheet(Sheet);
    for (int i = 0; i < Sheet.Count; ++i) {
        const ScoreLine& line = Sheet.Lines[i];
        // Each line repositions its font first, so a font used twice in a frame is harmless.
        clsDXBitmapFont& font = Images.ScoreFonts[line.Font];
        font.XPos = static_cast<float>(line.X);
        font.YPos = static_cast<float>(line.Y);
        font.DrawText(BackBuffer(), line.Text, true);
    }
}
