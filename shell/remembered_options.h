#pragma once
// The options dialog's choices, remembered from one start to the next in the config folder:
// each check box under a key of its own, the deck by its folder. A new check box is one more
// line of RememberedBoxes.

#include <map>
#include <string>

struct RememberedBox {
    const char* Box; // the check box's object name
    const char* Key; // in the file
};
// Koupes comes last: ticked, it takes the Jack of Diamonds away again, as a click does.
inline constexpr RememberedBox RememberedBoxes[] = {
    {"Check2", "windowed"},
    {"Check5", "slower-card-speed"},
    {"Check4", "jack-of-diamonds"},
    {"Check3", "partnership"},
    {"CheckTableInfo", "table-info"},
    {"ExpertPlayers", "expert"},
    {"RotatePassBox", "rotate-pass"},
    {"HurryDealBox", "deal-at-a-click"},
    {"Check6", "koupes"},
};
// The key of the deck's choice; its value is the deck's folder.
inline constexpr const char* DeckKey = "deck";

// Key to value ("1" or "0" for a box).
using Choices = std::map<std::string, std::string>;

// $XDG_CONFIG_HOME/hearts/options, "" when there is no config folder.
std::string RememberedOptionsPath();
// The choices remembered; none when there are none. A file that cannot be read is moved aside
// and said on stderr.
Choices ReadRememberedChoices();
// False with `error` set when they could not be written.
bool WriteRememberedChoices(const Choices& choices, std::string& error);

// The file's text: a first line naming its format, then "key=value" lines.
std::string FormatChoices(const Choices& choices);
bool ParseChoices(const std::string& text, Choices& choices);

// What to remember after a start: the choices it started with, except those the command line
// changed and the player left as it made them, which keep what the dialog showed before (the
// command line wins for its start only).
Choices ChoicesToRemember(const Choices& shown, const Choices& preselected, const Choices& started);
