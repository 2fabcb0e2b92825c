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

std::string kitty_frame(const pc::Screen& screen, const Placement& placement, KittyImages images) {
    std::string out;
    if (!placement.empty() && screen.width > 0 && screen.height > 0) {
        const Picture picture = pool_screen(screen, std::min(screen.width, placement.pixels.width),
                                            std::min(screen.height, placement.pixels.height));
        append_cursor_to(out, placement.row, placement.column);
        append_transmission(out, base64(indexed_png(picture)), placement, images.shown);
    }
    if (images.previous != 0 && images.previous != images.shown) append_deletion(out, images.previous);
    return out;
}

}  // namespace term
