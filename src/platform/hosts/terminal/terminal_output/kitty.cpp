#include "kitty.h"

#include <algorithm>
#include <string_view>

#include "base64.h"
#include "escape.h"
#include "picture.h"
#include "png.h"

namespace term {

namespace {

constexpr std::size_t CHUNK_SIZE = 4096;
constexpr std::string_view COMMAND_START = "\x1b_G";
// q=2 keeps the terminal from answering, so no reply mixes with the keys.
constexpr std::string_view QUIET = "q=2";

void append_transmission(std::string& out, const std::string& data, const Placement& p, int id) {
    for (std::size_t at = 0; at < data.size(); at += CHUNK_SIZE) {
        const bool more = at + CHUNK_SIZE < data.size();
        out += COMMAND_START;
        if (at == 0) {
            // Transmit and show a PNG sent in the commands, leaving the cursor.
            out += "a=T,f=100,t=d,C=1,i=";
            append_number(out, id);
            out += ",c=";
            append_number(out, p.cells.columns);
            out += ",r=";
            append_number(out, p.cells.rows);
            out += ',';
        }
        out += QUIET;
        out += more ? ",m=1;" : ",m=0;";
        out.append(data, at, CHUNK_SIZE);
        out += STRING_TERMINATOR;
    }
}

// `length` screen pixels in the units of a picture that `pixels` screen
// pixels show `units` of, rounded.
int in_units(int length, int units, int pixels) {
    return static_cast<int>((2LL * length * units + pixels) / (2LL * pixels));
}

// The screen at no more than the placement's pixels, padded with the
// background (index 0) to the whole cells it touches (at least to the
// picture), in the same units:
// filling those cells with it, the terminal shows the screen exactly as
// large and where the placement puts it.
ImageView padded_picture(const pc::Screen& screen, const Placement& p, EncoderScratch& scratch) {
    const int width = std::min(screen.width, p.pixels.width);
    const int height = std::min(screen.height, p.pixels.height);
    ImageView shown = image_of(screen);
    if (width != screen.width || height != screen.height) {
        pool_screen(screen, width, height, scratch.pooled);
        shown = image_of(scratch.pooled);
    }
    const int cells_width = std::max(p.cells.columns * p.cell.width, p.offset.x + p.pixels.width);
    const int cells_height = std::max(p.cells.rows * p.cell.height, p.offset.y + p.pixels.height);
    const int padded_width = in_units(cells_width, width, p.pixels.width);
    const int padded_height = in_units(cells_height, height, p.pixels.height);
    const int left = std::min(in_units(p.offset.x, width, p.pixels.width), padded_width - width);
    const int top = std::min(in_units(p.offset.y, height, p.pixels.height), padded_height - height);
    pad_image(shown, padded_width, padded_height, left, top, scratch.padded);
    return image_of(scratch.padded);
}

// d=I deletes the image's placements and frees its pixels too.
void append_deletion(std::string& out, int id) {
    out += COMMAND_START;
    out += "a=d,d=I,i=";
    append_number(out, id);
    out += ',';
    out += QUIET;
    out += STRING_TERMINATOR;
}

}  // namespace

std::string kitty_end_of_cut_image() {
    std::string out(COMMAND_START);
    out += QUIET;
    out += ",m=0;";
    out += STRING_TERMINATOR;
    return out;
}

std::string kitty_frame(const pc::Screen& screen, const Placement& placement, KittyImages images) {
    EncoderScratch scratch;
    return kitty_frame(screen, placement, images, scratch);
}

std::string kitty_frame(const pc::Screen& screen, const Placement& placement, KittyImages images, EncoderScratch& scratch) {
    std::string out;
    if (!placement.empty() && screen.width > 0 && screen.height > 0) {
        const ImageView image = padded_picture(screen, placement, scratch);
        append_cursor_to(out, placement.row, placement.column);
        append_transmission(out, base64(indexed_png(image, scratch)), placement, images.shown);
    }
    if (images.previous != 0 && images.previous != images.shown) append_deletion(out, images.previous);
    return out;
}

}  // namespace term
