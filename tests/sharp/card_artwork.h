#pragma once
// A card face drawn straight from its SVG deck, as mkres draws the sharp twins (the deck's
// element for the card, its painted box stretched over the picture), but at the size the card
// shows at on the screen: what a sharp picture of the card should look like there.

#include "support/screen_snapshot.h"

#include <string>

// The SVG deck the deck table (decks.conf) fills the deck folder `folder` ("Royal") from.
// Empty for a folder the table does not have.
std::string SvgOfDeck(const std::string& folder);

// The deck's element id of the face the game reads from `file` ("QS.BMP": "queen_spade");
// empty for a file that names no card.
std::string ElementOfFace(const std::string& file);

// The element drawn over `under` (which gives the size): its painted box fills width x height
// output pixels (fractions allowed) from the top left corner, where the card's own transparent
// corners show `under`.
Snapshot FaceOver(const Snapshot& under, const std::string& svg, const std::string& element,
                  double width, double height);
