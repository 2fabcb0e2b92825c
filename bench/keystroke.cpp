/*
 * Splits a saying, draws it on the emulated card, reads the picture back and encodes it, giving
 * the byte count and, on request, folding the result into a digest. The graphics mode is set up
 * first and left after the last keystroke. Screen, planes, scratch and line buffer are shared
 * between calls, so two keystrokes must not overlap.
 */
#include "keystroke.h"

#include <string>

#include "blocks.h"
#include "digest.h"
#include "draw_saying.h"
#include "graphics_start.h"
#include "drivers.h"
#include "graphics.h"
#include "kitty.h"
#include "kitty_pixels.h"
#include "saying_table.h"
#include "screen.h"
#include "sixel.h"
#include "split_saying.h"
#include "video7_driver.h"

namespace bench {

namespace {

// The screen and the encoders' memory, kept from one keystroke to the next
// as the terminal host keeps them.
pc::Screen screen;
pc::Planes planes;
term::EncoderScratch scratch;

// As the terminal host shows it: read from the card's planes where the
// image grows the screen, from its pixels otherwise.
std::string sixel(const term::Terminal& terminal) {
    // Falls through to the pixel path when the planes can't be read or the placement does not
    // enlarge the image.
    if (pc::capture_planes(planes)) {
        const term::Placement pixels = term::place_picture(terminal, term::Surface::pixels, {}, planes.width);
        if (term::sixel_grows(pixels, planes.width, planes.height)) return term::sixel_frame(planes, pixels, scratch);
    }
    pc::capture_screen(screen);
    return term::sixel_frame(screen, term::place_picture(terminal, term::Surface::pixels, {}, screen.width), scratch);
}

std::string encode(Form form, const term::Terminal& terminal, int frame) {
    const term::Placement cells = term::place_picture(terminal, term::Surface::cells);
    switch (form) {
    case Form::unseen:
    case Form::capture: return {};
    case Form::kitty:
        return term::kitty_frame(screen, term::place_picture(terminal, term::Surface::padded_pixels, {}, screen.width),
                                 {1 + frame % 2, frame ? 2 - frame % 2 : 0}, scratch);
    case Form::sixel: return sixel(terminal);
    case Form::blocks_direct:
        return term::blocks_frame(screen, terminal, cells, term::GlyphSet::sextants, term::ColourDepth::direct, scratch);
    case Form::blocks_256:
        return term::blocks_frame(screen, terminal, cells, term::GlyphSet::sextants, term::ColourDepth::xterm256, scratch);
    case Form::braille:
        return term::blocks_frame(screen, terminal, cells, term::GlyphSet::braille, term::ColourDepth::direct, scratch);
    }
    return {};
}

}  // namespace

// The leading :: is needed, as the plain name would find only this bench function.
void start_graphics(bool video7) { ::start_graphics(pc::AdapterKind::vga, video7 ? video7_driver_image() : egavga_driver_image()); }

void stop_graphics() { restorecrtmode(); }

std::size_t keystroke(int index, Form form, const term::Terminal& terminal, int frame, std::uint64_t* digest,
                      bool pictures) {
    static line_buffer buffer{};
    line_node* head = nullptr;
    std::int16_t count = 0;
    split_saying(saying_table[index], &head, &count, buffer);
    draw_saying(head, count);
    // Returns before any read-back, so the digest stays as it was.
    if (form == Form::unseen) return 0;
    // The other forms encode from the shared screen, so it must be refreshed first; sixel() does
    // its own capture.
    if (form != Form::sixel) pc::capture_screen(screen);
    const std::string bytes = encode(form, terminal, frame);
    // FNV-1a over the frames, in order.
    if (digest && pictures && form == Form::kitty) {
        // A frame that does not decode replaces the digest with 0, and later frames fold on from
        // there.
        if (!fold_kitty_pixels(bytes, *digest)) *digest = 0;
    } else if (digest)
        for (const char c : bytes) fold_byte(*digest, static_cast<std::uint8_t>(c));
    return bytes.size();
}

}  // namespace bench
