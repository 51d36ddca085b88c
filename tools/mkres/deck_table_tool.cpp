// mkdecktable: writes the deck table of decks.conf as a C++ header, which the game and its tests
// include, so that every fact of a deck is written once.
//
//   mkdecktable decks.conf deck_table.h

#include "tools/mkres/deck_config.h"
#include "tools/mkres/deck_table_header.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

void Run(const std::string& config, const fs::path& header) {
    // The SVG decks are the archive's business: their folder plays no part here.
    const std::string text = DeckTableHeader(ReadDeckConfig(config, "."));
    if (header.has_parent_path()) fs::create_directories(header.parent_path());
    // Written beside the header and renamed into place: an interrupted run leaves no half table
    // that the build would take for finished.
    const fs::path temporary = header.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text;
        out.close();
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, header);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mkdecktable decks.conf deck_table.h\n";
        return 2;
    }
    try {
        Run(argv[1], argv[2]);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "mkdecktable: " << e.what() << "\n";
        return 1;
    }
}
