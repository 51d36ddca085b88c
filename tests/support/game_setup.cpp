#include "support/game_setup.h"

#include "presentation/table_layout.h"

#include <stdexcept>

void StartFreshGame(const GameOptions& options) {
    G = GameState{};
    G.StandardGame = !options.Partnership;
    G.KoupesGame = options.Koupes;
    G.JackOfDiamonds = options.JackOfDiamonds;
    G.SlowerCardSpeed = options.SlowerCardSpeed;
    G.ScreenModeName = options.ScreenModeName;
    SetUpTableLayout();
    G.CardHeight = options.CardHeight > 0                ? options.CardHeight
                   : options.ScreenModeName == "800x600" ? 151
                                                         : 196;
    BuildCardImageNames();
}

int Card(std::string_view name) {
    for (int id = 0; id < 52; ++id) {
        const std::string& file = G.CardImageName[id];
        if (file.compare(0, name.size(), name) == 0 && file[name.size()] == '.') return id;
    }
    throw std::invalid_argument("no such card: " + std::string(name));
}

std::vector<int> Cards(std::string_view list) {
    std::vector<int> ids;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(' ', start);
        if (end == std::string_view::npos) end = list.size();
        if (end > start) ids.push_back(Card(list.substr(start, end - start)));
        start = end + 1;
    }
    return ids;
}

void GiveSeat(int seat, std::string_view cards) {
    const std::vector<int> ids = Cards(cards);
    HandSlots& hand = *HandOfSeat(seat);
    std::array<int, 16>& list = *HandCardsOfSeat(seat);
    const int step[4] = {G.SouthHandStep, G.EastHandStep, G.NorthHandStep, G.WestHandStep};
    const int x[4] = {G.SouthHandX, G.EastHandX, G.NorthHandX, G.WestHandX};
    const int y[4] = {G.SouthHandY, G.EastHandY, G.NorthHandY, G.WestHandY};
    for (int k = 0; k < 13; ++k) {
        CardSprite& slot = hand[k];
        slot = CardSprite{};
        slot.HomeX = x[seat] + k * step[seat];
        slot.HomeY = y[seat];
        slot.X = static_cast<float>(slot.HomeX);
        slot.Y = static_cast<float>(slot.HomeY);
        slot.Width = G.CardWidth;
        slot.Height = G.CardHeight;
        if (k < static_cast<int>(ids.size())) {
            slot.Card = ids[k];
            slot.Visible = true;
            slot.FaceUp = seat == 0;
            list[k] = ids[k];
        }
    }
    *HandCountOfSeat(seat) = static_cast<int>(ids.size());
}

void LayTable(std::string_view cards) {
    G.TableCount = 0;
    G.TableIdCount = 0;
    for (int id : Cards(cards)) {
        CardSprite& entry = G.TableCards[G.TableCount++];
        entry = CardSprite{};
        entry.Card = id;
        entry.Visible = true;
        entry.FaceUp = true;
        G.TableCardIds[G.TableIdCount++] = id;
    }
}

void LayTaken(std::string_view cards, int pile, int taken) {
    for (int id : Cards(cards)) {
        CardSprite& entry = PileOf(pile)[PileCountOf(pile)++];
        entry = CardSprite{};
        entry.Card = id;
        entry.Visible = true;
        TakenOf(taken)[TakenCountOf(taken)++] = id;
    }
}
