/*
 * Finds card ids, 0 to 51, by comparing each name plus .BMP with G.CardImageName, which must be
 * filled beforehand; Cards splits its list at blanks and throws on an unknown name.
 */
#include "support/card_names.h"

#include "rules/game_state.h"

#include <sstream>
#include <stdexcept>
#include <string>

int Card(std::string_view name) {
    const std::string file = std::string(name) + ".BMP";
    for (int id = 0; id < 52; ++id)
        if (G.CardImageName[id] == file) return id;
    throw std::invalid_argument("no card is named \"" + std::string(name) + "\"");
}

std::vector<int> Cards(std::string_view list) {
    std::vector<int> ids;
    std::istringstream names{std::string(list)};
    std::string name;
    while (names >> name)
        ids.push_back(Card(name));
    return ids;
}
