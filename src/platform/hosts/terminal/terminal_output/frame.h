// A whole frame: the emulated screen in the chosen presentation, covering
// the last frame by itself (see pixel_frame in frame.cpp), the terminal made
// black first when its shape is new, the whole in synchronized output.
//
// Without colour (the user's NO_COLOR), images show every ink pixel in one
// grey and characters come in the terminal's own colours.
#pragma once

#include <string>

#include "blocks.h"
#include "encoder_scratch.h"
#include "glyphs.h"
#include "kitty.h"
#include "placement.h"
#include "screen.h"
#include "text_frame.h"

namespace term {

// The screen as an image (kitty graphics, sixel), in block characters, or
// as its lines of text.
enum class Protocol { kitty, sixel, blocks, text };

// How frames are drawn on a terminal.
struct Presentation {
    Protocol protocol = Protocol::blocks;
    GlyphSet glyphs = GlyphSet::half_blocks;
    ColourDepth depth = ColourDepth::ansi16;
    PixelSize largest_image;    // the largest sixel image shown; 0: no limit known
    bool colourless = false;    // no colour
};

// What the frames before left on the terminal: its shape at the last frame
// shown (zero: none yet, or the screen was changed since), the kitty images
// on show, and whether the last frame was cut off part way.
struct FrameHistory {
    Terminal drawn_on;
    KittyImages kitty_images;
    bool cut = false;
};

// What closes a frame cut off part way, so that what follows is read afresh:
// the string it may have left open (a sixel image, a kitty command), a kitty
// image still waiting for chunks, synchronized output, the colours.
std::string close_cut_frame(const Presentation& presentation);

// The frame that shows `screen` on `terminal` (within the bounds of
// placement.h), after what closes the last frame if it was cut. Advances the
// kitty image ids in `history` and clears its `cut`; noting `drawn_on` once
// the frame is out, or `cut` when it was cut off, is the caller's. The
// encoders work in `scratch`.
std::string compose_frame(const pc::Screen& screen, const Terminal& terminal, const Presentation& presentation,
                          FrameHistory& history, EncoderScratch& scratch);
std::string compose_frame(const pc::Screen& screen, const Terminal& terminal, const Presentation& presentation,
                          FrameHistory& history);

// Whether the frame in `presentation` can be made from a planar screen's
// memory as it is, without its pixels decoded first: a sixel image no
// smaller than the screen.
bool frame_from_planes(const pc::Planes& planes, const Terminal& terminal, const Presentation& presentation);

// That frame, the same bytes as compose_frame gives for the screen the
// planes show, for a presentation frame_from_planes allows.
std::string compose_frame(const pc::Planes& planes, const Terminal& terminal, const Presentation& presentation,
                          FrameHistory& history, EncoderScratch& scratch);

}  // namespace term
