// mkres: builds the game's resource archive res044.pak and the options dialog's pictures from
// Debian's card decks and fonts and from sounds it synthesizes, and the sharp archive
// res044hd.pak with the table's pictures drawn larger. The same inputs always give the same
// bytes.
//
//   mkres --decks decks.conf --deck-root /usr/share/carddecks --pak res044.pak
//         --pictures DIR [--dump DIR]
//   mkres --decks decks.conf --deck-root /usr/share/carddecks --hd-pak res044hd.pak [--dump DIR]
//   mkres --icons DIR --icon-sizes 16,32,...
//
// --dump also writes every archive entry as a file of its own, for looking at them. --icons
// writes the programs' desktop icons, DIR/<size>/<program>.png.

#include "tools/mkres/app_icons.h"
#include "tools/mkres/deck_entries.h"
#include "tools/mkres/dialog_pictures.h"
#include "tools/mkres/font_files.h"
#include "tools/mkres/font_strips.h"
#include "tools/mkres/hd_entry.h"
#include "tools/mkres/pak_file.h"
#include "tools/mkres/sound_synth.h"
#include "tools/mkres/table_entries.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const Bytes& data) {
    // Written beside the target and renamed into place, so an interrupted run never leaves a
    // half-written file that looks finished to the build.
    const fs::path temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
        out.close();
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, path);
}

std::map<std::string, std::string> ParseArguments(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        const bool known = key == "--decks" || key == "--deck-root" || key == "--pak" ||
                           key == "--hd-pak" || key == "--pictures" || key == "--dump" ||
                           key == "--icons" || key == "--icon-sizes";
        if (!known || i + 1 >= argc) throw std::runtime_error("unknown or incomplete: " + key);
        args[key] = argv[++i];
    }
    if (!args.count("--pak") && !args.count("--hd-pak") && !args.count("--icons"))
        throw std::runtime_error("nothing to build: give --pak, --hd-pak or --icons");
    if (args.count("--pak") || args.count("--hd-pak"))
        for (const char* needed : {"--decks", "--deck-root"})
            if (!args.count(needed)) throw std::runtime_error(std::string("missing ") + needed);
    if (args.count("--pak") && !args.count("--pictures"))
        throw std::runtime_error("missing --pictures");
    if (args.count("--icons") && !args.count("--icon-sizes"))
        throw std::runtime_error("missing --icon-sizes");
    return args;
}

std::vector<int> ParseSizes(const std::string& list) {
    std::vector<int> sizes;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string item = list.substr(start, end - start);
        std::size_t used = 0;
        int size = 0;
        try {
            size = std::stoi(item, &used);
        } catch (const std::logic_error&) {
            used = 0;
        }
        if (item.empty() || used != item.size()) throw std::runtime_error("not a size: " + item);
        sizes.push_back(size);
        start = end + 1;
    }
    return sizes;
}

void WriteArchive(const fs::path& pak, const std::vector<PakEntry>& entries) {
    if (pak.has_parent_path()) fs::create_directories(pak.parent_path());
    WriteFile(pak, EncodePak(entries));
}

void Dump(const std::map<std::string, std::string>& args, const std::vector<PakEntry>& entries) {
    if (auto dump = args.find("--dump"); dump != args.end()) {
        fs::create_directories(dump->second);
        for (const PakEntry& e : entries)
            WriteFile(fs::path(dump->second) / e.Name, e.Data);
    }
}

void BuildArchiveAndPictures(const std::map<std::string, std::string>& args) {
    const std::vector<DeckRow> rows = ReadDeckConfig(args.at("--decks"), args.at("--deck-root"));

    std::vector<PakEntry> entries;
    // The unpacker skips entries whose names start with "dumm".
    entries.push_back({"dummy", Bytes{'H', 'e', 'a', 'r', 't', 's', '\n'}});
    for (PakEntry& e : FontEntries())
        entries.push_back(std::move(e));
    for (NamedSound& s : SynthesizeSounds())
        entries.push_back({"Sounds_" + s.FileName, EncodeWav(s.Sound)});
    for (PakEntry& e : TableEntries())
        entries.push_back(std::move(e));

    std::vector<std::unique_ptr<SvgDeck>> decks;
    std::vector<LoadedDeck> loaded;
    for (const DeckRow& row : rows) {
        decks.push_back(std::make_unique<SvgDeck>(row.SvgFile, DeckElementIds()));
        loaded.push_back({&row, decks.back().get()});
        for (PakEntry& e : DeckEntries(row, *decks.back()))
            entries.push_back(std::move(e));
    }

    WriteArchive(args.at("--pak"), entries);

    const fs::path pictures = args.at("--pictures");
    fs::create_directories(pictures);
    for (const LoadedDeck& d : loaded)
        WriteDeckPicture(d, (pictures / DialogPictureName(*d.Row)).string());
    {
        const FontFace title(DecorativeFont);
        WriteBanner(loaded, title, (pictures / "banner.png").string());
    }

    Dump(args, entries);
}

void BuildHdArchive(const std::map<std::string, std::string>& args) {
    const std::vector<DeckRow> rows = ReadDeckConfig(args.at("--decks"), args.at("--deck-root"));
    // Each deck is drawn on a thread of its own while this one draws the rest; the entries
    // still go in the same order.
    std::vector<std::future<std::vector<PakEntry>>> decks;
    for (const DeckRow& row : rows)
        decks.push_back(std::async(std::launch::async, [&row] {
            const SvgDeck deck(row.SvgFile, DeckElementIds());
            return HdDeckEntries(row, deck, HdScale);
        }));
    std::vector<PakEntry> entries = HdFontEntries(HdScale);
    for (PakEntry& e : HdTableEntries(HdScale))
        entries.push_back(std::move(e));
    for (auto& deck : decks)
        for (PakEntry& e : deck.get())
            entries.push_back(std::move(e));
    WriteArchive(args.at("--hd-pak"), entries);
    Dump(args, entries);
}

int Run(int argc, char** argv) {
    const auto args = ParseArguments(argc, argv);
    if (args.count("--pak")) BuildArchiveAndPictures(args);
    if (args.count("--hd-pak")) BuildHdArchive(args);
    if (auto icons = args.find("--icons"); icons != args.end())
        WriteAppIcons(icons->second, ParseSizes(args.at("--icon-sizes")));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const int status = Run(argc, argv);
        // Lets leak checkers see only what is really lost.
        cairo_debug_reset_static_data();
        return status;
    } catch (const std::exception& e) {
        std::cerr << "mkres: " << e.what() << "\n";
        return 1;
    }
}
