// A frame for the kitty graphics protocol: the screen sent as a PNG with a
// palette and shown over the placement's cells, the terminal scaling it.
#pragma once

#include <string>

#include "encoder_scratch.h"
#include "placement.h"
#include "screen.h"

namespace term {

// Image ids: the new frame's, and the one on show before it (0: none), which
// is deleted once the new one is placed. Alternating two ids is enough.
struct KittyImages {
    int shown = 0;
    int previous = 0;
};

// The cursor move, the transmission in chunks and the deletion of the
// previous image. The image covers the placement's cells: the screen inside
// it at the placement's offset and size, the rest the screen's background,
// so the terminal, filling the cells, neither stretches nor moves it.
// Larger than the placement's pixels, the screen is first shrunk to them (so
// no stroke fades in the terminal's own scaling); smaller, it is sent as it
// is, padded in its own units, and the terminal enlarges it to the cells,
// which also stretches 640 x 350 and 720 x 348 to 4:3.
std::string kitty_frame(const pc::Screen& screen, const Placement& placement, KittyImages images, EncoderScratch& scratch);
std::string kitty_frame(const pc::Screen& screen, const Placement& placement, KittyImages images);

// Ends a transmission cut off part way, whose chunks the terminal still
// waits for: an empty last chunk (on no transmission, a quiet error).
std::string kitty_end_of_cut_image();

}  // namespace term
