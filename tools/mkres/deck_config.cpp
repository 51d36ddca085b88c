/*
 * Reads the deck table line by line, skipping blanks and comments, splitting the rest into fields
 * and checking each before it enters a row. The checks throw a small local type that carries only
 * the reason; the reading loop catches it and adds path and line number. A single bad line
 * therefore stops the whole read, and callers get either a complete, non-empty table or a
 * std::runtime_error.
 */
#include "tools/mkres/deck_config.h"

#include "tools/mkres/config_fields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <stdexcept>

namespace {

constexpr std::size_t FieldCount = 11;

// Not derived from std::exception, so it must not escape ReadDeckConfig, the one place that
// catches it.
struct MalformedLine {
    std::string Why;
};

// from_chars stops at the first character that is no digit, so comparing `end` with the text's end
// is what rejects "71px"; a number too large for int comes back as an error.
int Size(const ConfigField& field, const char* what) {
    int value = 0;
    const std::string& t = field.Text;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    const bool digits = !t.empty() && std::isdigit(static_cast<unsigned char>(t[0]));
    if (!digits || error != std::errc() || end != t.data() + t.size() || value <= 0 || value > 4096)
        throw MalformedLine{std::string(what) + " is not a size from 1 to 4096"};
    return value;
}

// A name the build uses as it stands: in file names, in CMake's own reading of the table, in the
// game's code.
bool PlainName(const ConfigField& field) {
    const std::string& t = field.Text;
    // Quotes are refused even around an otherwise valid name, and so are underscores and hyphens.
    return !field.Quoted && !t.empty() && std::isalpha(static_cast<unsigned char>(t[0])) &&
           std::all_of(t.begin(), t.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Qt takes a single "&" for the mark of a keyboard shortcut; the captions have none.
bool AmpersandsDoubled(const std::string& text) {
    // The `++i` inside the condition steps over the second of a pair: "A && B" passes, "&&&" fails
    // at its third character.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '&' && (i + 1 == text.size() || text[++i] != '&')) return false;
    return true;
}

DeckRow ReadDeckLine(const std::vector<ConfigField>& f, const std::string& deckRoot) {
    // Must come first, since the code below indexes f[0] to f[10] without further checks.
    if (f.size() != FieldCount)
        throw MalformedLine{std::to_string(f.size()) + " fields instead of " +
                            std::to_string(FieldCount)};
    DeckRow d;
    if (!PlainName(f[0])) throw MalformedLine{"the folder is not a plain name"};
    d.Folder = f[0].Text;
    if (f[1].Quoted) throw MalformedLine{"the SVG file is quoted"};
    d.SvgFile = deckRoot + "/" + f[1].Text;
    d.CardWidth = Size(f[2], "the card width");
    d.CardHeight = Size(f[3], "the card height");
    // Checked before the choice below, which would turn any word other than "own" into Deck.
    if (f[4].Text != "deck" && f[4].Text != "own")
        throw MalformedLine{"the back is neither \"deck\" nor \"own\""};
    d.Back = f[4].Text == "own" ? BackSource::Own : BackSource::Deck;
    d.PictureWidth = Size(f[5], "the picture width");
    d.PictureHeight = Size(f[6], "the picture height");
    // An empty mode has to be written as "" to hold its place; left out, the line has only 10
    // fields and is refused above.
    if (f[7].Text != "800x600" && !f[7].Text.empty())
        throw MalformedLine{"the screen mode is neither \"800x600\" nor \"\""};
    d.ScreenMode = f[7].Text;
    if (!PlainName(f[8])) throw MalformedLine{"the button is not a plain name"};
    d.Button = f[8].Text;
    if (f[9].Text.empty() || !AmpersandsDoubled(f[9].Text))
        throw MalformedLine{"the caption is empty or has a single \"&\" (write \"&&\")"};
    d.Caption = f[9].Text;
    d.Description = f[10].Text;
    return d;
}

// Either match is enough: the folder prefixes the archive entries and names the dialog picture, so
// two decks sharing it would collide.
bool Repeats(const std::vector<DeckRow>& decks, const DeckRow& d) {
    return std::any_of(decks.begin(), decks.end(), [&d](const DeckRow& e) {
        return e.Folder == d.Folder || e.Button == d.Button;
    });
}

} // namespace

std::vector<DeckRow> ReadDeckConfig(const std::string& path, const std::string& deckRoot) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<DeckRow> decks;
    std::string line;
    // Skipped lines are counted too, so the number matches what an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = path + ":" + std::to_string(number) + ": malformed deck line: ";
        const std::size_t start = line.find_first_not_of(" \t\r");
        // A # starts a comment only as the first non-blank character; later in the line it is
        // ordinary text.
        if (start == std::string::npos || line[start] == '#') continue;
        const auto fields = SplitConfigLine(line);
        if (!fields) throw std::runtime_error(where + "a quote out of place");
        try {
            DeckRow d = ReadDeckLine(*fields, deckRoot);
            // Compared before the row is added, or it would match itself.
            if (Repeats(decks, d)) throw MalformedLine{"the folder or the button is taken"};
            decks.push_back(d);
        } catch (const MalformedLine& m) {
            throw std::runtime_error(where + m.Why);
        }
    }
    // A file holding nothing but comments is an error, not an empty table.
    if (decks.empty()) throw std::runtime_error(path + ": no decks");
    return decks;
}

// Distinct for each row of one table, since no folder occurs twice.
std::string DialogPictureName(const DeckRow& deck) {
    return "deck_" + deck.Folder + ".png";
}
