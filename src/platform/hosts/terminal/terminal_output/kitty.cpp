#include "kitty.h"

#include <algorithm>
#include <span>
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

// The PNG's base64 in chunks of CHUNK_SIZE characters, each the base64 of
// its own three-quarters of the bytes, written straight into `out`.
void append_transmission(std::string& out, std::span<const std::uint8_t> png, int id) {
    constexpr std::size_t CHUNK_BYTES = CHUNK_SIZE / 4 * 3;
    // More than a chunk's command takes besides its data.
    constexpr std::size_t COMMAND_ROOM = 64;
    out.reserve(out.size() + base64_length(png.size()) + (png.size() / CHUNK_BYTES + 1) * COMMAND_ROOM);
    for (std::size_t at = 0; at < png.size(); at += CHUNK_BYTES) {
        const bool more = at + CHUNK_BYTES < png.size();
        out += COMMAND_START;
        if (at == 0) {
            // Transmit and show a PNG sent in the commands, leaving the cursor,
            // at its own size: no columns or rows given, nothing is scaled.
            out += "a=T,f=100,t=d,C=1,i=";
            append_number(out, id);
            out += ',';
        }
        out += QUIET;
        out += more ? ",m=1;" : ",m=0;";
        append_base64(out, png.subspan(at, std::min(CHUNK_BYTES, png.size() - at)));
        out += STRING_TERMINATOR;
    }
}

// The screen at the placement's pixels (grown by its whole scale while the
// PNG is packed, or shrunk to fit here), on the background (index 0) of
// the whole cells it touches: shown at its own size, it lies where the
// placement puts it and covers those cells.
std::span<const std::uint8_t> placed_png(const pc::Screen& screen, const Placement& p, EncoderScratch& scratch) {
    ImageView shown = image_of(screen);
    PngLayout layout{.scale = p.scale, .rows = p.pixels.height};
    if (p.scale == 0) {
        pool_screen(screen, p.pixels.width, p.pixels.height, scratch.pooled);
        shown = image_of(scratch.pooled);
        layout = {.scale = 1, .rows = scratch.pooled.height};
    }
    layout.width = std::max(p.cells.columns * p.cell.width, p.offset.x + p.pixels.width);
    layout.height = std::max(p.cells.rows * p.cell.height, p.offset.y + p.pixels.height);
    layout.left = p.offset.x;
    layout.top = p.offset.y;
    return indexed_png(shown, layout, scratch);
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
        const std::span<const std::uint8_t> png = placed_png(screen, placement, scratch);
        append_cursor_to(out, placement.row, placement.column);
        append_transmission(out, png, images.shown);
    }
    if (images.previous != 0 && images.previous != images.shown) append_deletion(out, images.previous);
    return out;
}

}  // namespace term
