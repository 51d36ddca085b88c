#pragma once
// The hint: H puts the keyboard's focus frame on the card the expert would play now or, while
// passing, on the next card it would pass, without playing or marking it. The expert is asked
// whichever kind of computer player sits at the table; its answer comes a few frames later.

struct FrameInput;

void ReactToHintKey(const FrameInput& input);
