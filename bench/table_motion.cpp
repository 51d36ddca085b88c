/*
 * Gives the frame benchmarks something that changes from frame to frame, a warped pointer and
 * optionally one flying card, and records the table's frame around it.
 */
#include "table_motion.h"

#include "engine/frame_logic.h"
#include "engine/phase_machine.h"
#include "platform/display.h"
#include "platform/frame_recording.h"
#include "platform/input.h"
#include "platform/window/display_window.h"
#include "scene/image_assets.h"
#include "scene/mouse_pointer.h"
#include "scene/scene.h"

#include <SDL.h>

#include <algorithm>

void TableMotion::Next() {
    ++Frame;
    // The pointer alternates between x 400 and 401, so it has moved in every frame.
    SDL_WarpMouseInWindow(Window, 400 + Frame % 2, 500);
    if (Card == nullptr) return;
    // At least one step, as it is the divisor below. With 4 steps t runs 0, 0.25, 0.5, 0.75, 1 and
    // then starts again at 0.
    const int steps = std::max(G.FlightFrames, 1);
    const float t = static_cast<float>(Frame % (steps + 1)) / static_cast<float>(steps);
    Card->X = FromX + (ToX - FromX) * t;
    Card->Y = FromY + (ToY - FromY) * t;
}

TableMotion PointerMotion() {
    TableMotion m;
    m.Window = SDL_GetWindowFromID(DisplayWindowId());
    return m;
}

TableMotion FlightOfTheTricksLastCard() {
    TableMotion m = PointerMotion();
    // Needs at least one card on the table. Its present place becomes the flight's end, so take it
    // before Next moves the card.
    m.Card = &G.TableCards[static_cast<size_t>(G.TableCount - 1)];
    m.ToX = m.Card->X;
    m.ToY = m.Card->Y;
    const int seat = 3;
    const HandSlots& hand = *HandOfSeat(seat);
    const CardSprite& middle = hand[static_cast<size_t>(*HandCountOfSeat(seat) / 2)];
    m.FromX = middle.X;
    m.FromY = middle.Y;
    return m;
}

void RecordTableFrame(bool whole) {
    PhaseStep();
    BeginRecordedFrame(BackBuffer(), whole);
    DrawBackdrop();
    DrawTable();
    StartHumanChoice();
    DrawMouseCursor(Images.MousePointer, 16, 16, 32, 32, true);
    FinishRecordedFrame();
}
