/*
 * Builds the text of a C++ header as one string: a fixed preamble that declares the struct, then
 * one initializer per deck row, in the order given. Text fields pass through a quoting helper and
 * numbers through std::to_string, and the result is returned, not written to disk. The
 * initializers name their fields, and C++ wants such names in declaration order, so the lines in
 * the loop have to follow the struct in the preamble.
 */
#include "tools/mkres/deck_table_header.h"

namespace {

// Only the quote and the backslash get a backslash in front, so a\b comes out as "a\\b"; every
// other byte is copied unchanged.
std::string Literal(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

const char* const Preamble = R"(#pragma once
// The card decks, in the order the options dialog lists them; the first is the dialog's choice
// until the player makes another. Written by mkdecktable from tools/mkres/decks.conf at build
// time: a deck is changed or added there, not here.

#include <array>

struct DeckFacts {
    const char* Folder;      // DeckFolder: the deck's folder in the resource tree
    const char* ScreenMode;  // ScreenModeName: "800x600", or "" for the 1024x768 table
    int CardWidth;           // the size of every card picture, which the table draws it at
    int CardHeight;
    const char* Button;      // the deck's option button in the options dialog
    const char* Caption;     // the button's text: "&&" shows as one "&"
    const char* Description; // the line under the button
    const char* Picture;     // the sample card the dialog shows while the deck is chosen
    int PictureWidth;
    int PictureHeight;
};

)";

} // namespace

std::string DeckTableHeader(const std::vector<DeckRow>& decks) {
    std::string text = Preamble;
    // The doubled braces open the std::array and the plain array inside it; with single ones the
    // first row's braces would be taken for the inner array.
    text += "inline constexpr std::array<DeckFacts, " + std::to_string(decks.size()) +
            "> DeckTable{{\n";
    for (const DeckRow& d : decks) {
        text += "    {.Folder = " + Literal(d.Folder) + ",\n";
        text += "     .ScreenMode = " + Literal(d.ScreenMode) + ",\n";
        text += "     .CardWidth = " + std::to_string(d.CardWidth) + ",\n";
        text += "     .CardHeight = " + std::to_string(d.CardHeight) + ",\n";
        text += "     .Button = " + Literal(d.Button) + ",\n";
        text += "     .Caption = " + Literal(d.Caption) + ",\n";
        text += "     .Description = " + Literal(d.Description) + ",\n";
        text += "     .Picture = " + Literal(DialogPictureName(d)) + ",\n";
        text += "     .PictureWidth = " + std::to_string(d.PictureWidth) + ",\n";
        text += "     .PictureHeight = " + std::to_string(d.PictureHeight) + "},\n";
    }
    return text + "}};\n";
}
