// A frame for the kitty graphics protocol: the screen sent as a PNG with a
// palette at the placement's size, shown at its own size over the
// placement's cells: the terminal never scales it.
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
// previous image. The image is the placement's cells in pixels: the screen
// inside it at the placement's offset and size, the rest the screen's
// background. At a whole scale the program grows the screen by it (which
// also stretches 640 x 350 and 720 x 348 to 4:3); where not even 1x fits
// it shrinks the screen to the placement's pixels, so no stroke fades.
std::string kitty_frame(const pc::Screen& screen, const Placement& placement, KittyImages images, EncoderScratch& scratch);
std::string kitty_frame(const pc::Screen& screen, const Placement& placement, KittyImages images);

// Ends a transmission cut off part way, whose chunks the terminal still
// waits for: an empty last chunk (on no transmission, a quiet error).
std::string kitty_end_of_cut_image();

}  // namespace term
