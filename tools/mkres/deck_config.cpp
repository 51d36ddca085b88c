#include "tools/mkres/deck_config.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

bool SizeOk(int v) {
    return v > 0 && v <= 4096;
}

} // namespace

std::vector<DeckRow> ReadDeckConfig(const std::string& path, const std::string& deckRoot) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<DeckRow> decks;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream fields(line);
        std::string first;
        if (!(fields >> first) || first[0] == '#') continue;
        DeckRow d;
        d.Folder = first;
        std::string back, extra;
        fields >> d.SvgFile >> d.CardWidth >> d.CardHeight >> back >> d.PictureWidth >>
            d.PictureHeight;
        const bool backOk = back == "deck" || back == "own";
        if (!fields || (fields >> extra) || !backOk || !SizeOk(d.CardWidth) ||
            !SizeOk(d.CardHeight) || !SizeOk(d.PictureWidth) || !SizeOk(d.PictureHeight))
            throw std::runtime_error(path + ":" + std::to_string(number) + ": malformed deck line");
        d.Back = back == "own" ? BackSource::Own : BackSource::Deck;
        d.SvgFile = deckRoot + "/" + d.SvgFile;
        decks.push_back(d);
    }
    if (decks.empty()) throw std::runtime_error(path + ": no decks");
    return decks;
}
