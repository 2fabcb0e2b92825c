#include "sixel.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "escape.h"
#include "picture.h"
#include "picture_shape.h"
#include "plane_bands.h"
#include "sixel_ink.h"
#include "sixel_writer.h"
#include "used_colours.h"

namespace term {

namespace {

// Where the image's pixels come from in a source `width` x `height`: image
// row t shows source row `row_of[t]`, and source column s fills image
// columns `first_column[s]` up to `first_column[s + 1]`. The source is the
// screen itself when the image is no smaller (each image pixel repeats the
// nearest screen pixel), or the screen already shrunk to the image.
struct Source {
    const std::vector<int>& row_of;
    const std::vector<int>& first_column;
};

Source nearest_source(int width, int height, int image_width, int image_height, EncoderScratch& scratch) {
    std::vector<int>& row_of = scratch.image_rows;
    std::vector<int>& first_column = scratch.image_columns;
    // The tables stay as they are while the sizes do.
    const std::array<int, 4> sizes{width, height, image_width, image_height};
    if (scratch.image_tables_for == sizes) return {row_of, first_column};
    scratch.image_tables_for = sizes;
    row_of.resize(static_cast<std::size_t>(image_height));
    first_column.resize(static_cast<std::size_t>(width) + 1);
    for (int t = 0; t < image_height; ++t) row_of[static_cast<std::size_t>(t)] = host::source_row(t, height, image_height);
    // The first image column t whose source column t * width / image_width reaches c.
    for (int c = 0; c <= width; ++c)
        first_column[static_cast<std::size_t>(c)] =
            static_cast<int>((static_cast<long long>(c) * image_width + width - 1) / width);
    return {row_of, first_column};
}

BandColours band_colours(const UsedColours& used, std::uint16_t indices) {
    return {used.slot, indices, used.colours.size() == ONLY_INK + 1};
}

// The image's start after the cursor's move; the bands follow.
void start_image(std::string& out, const Placement& placement, const std::vector<pc::Rgb>& colours, SixelWriter& writer) {
    append_cursor_to(out, placement.row, placement.column);
    writer.start_image(colours);
}

// The bands of an image read from rows of palette indices, each row's
// extent of pixels that are not index 0 given, or every pixel when index 0
// itself is ink.
void pixel_bands(const ImageView& image, const Source& source, const BandColours& colours, int image_height,
                 EncoderScratch& scratch, SixelWriter& writer) {
    const RowExtent* extents = image.extents;
    if (colours.register_of[BACKGROUND] != BACKGROUND) {
        scratch.whole_rows.assign(static_cast<std::size_t>(image.height), RowExtent{0, image.width});
        extents = scratch.whole_rows.data();
    }
    for (int top = 0; top < image_height; top += PIXEL_ROWS_PER_BAND) {
        writer.start_band(top);
        const int count = std::min(PIXEL_ROWS_PER_BAND, image_height - top);
        BandSources band = band_sources(source.row_of.data() + top, count, image.width,
                                        [&](int y) { return extents[static_cast<std::size_t>(y)]; });
        for (std::size_t i = 0; i < band.count; ++i) band.rows[i].pixels = image.row(band.sources[i]);
        write_band_ink(colours, std::span(band.rows.data(), band.count), band.span, scratch.band, writer);
    }
    writer.end_image();
}

}  // namespace

bool sixel_grows(const Placement& placement, int width, int height) {
    return placement.pixels.width >= width && placement.pixels.height >= height;
}

std::string sixel_frame(const pc::Screen& screen, const Placement& placement) {
    EncoderScratch scratch;
    return sixel_frame(screen, placement, scratch);
}

std::string sixel_frame(const pc::Screen& screen, const Placement& placement, EncoderScratch& scratch) {
    std::string out;
    if (placement.empty() || screen.width <= 0 || screen.height <= 0) return out;
    // Growing, the screen is read as it is; shrinking, it is pooled first.
    const bool grows = sixel_grows(placement, screen.width, screen.height);
    ImageView image = image_of(screen);
    if (!grows) {
        pool_screen(screen, placement.pixels.width, placement.pixels.height, scratch.pooled);
        image = image_of(scratch.pooled);
    }
    const Source source = grows ? nearest_source(image.width, image.height, placement.pixels.width,
                                                 placement.pixels.height, scratch)
                                : nearest_source(image.width, image.height, image.width, image.height, scratch);
    const UsedColours used = used_colours(image);
    SixelWriter writer(placement.pixels.width, placement.pixels.height, static_cast<int>(used.colours.size()),
                       source.first_column, out, scratch.sixel_room);
    start_image(out, placement, used.colours, writer);
    scratch.band.resize(static_cast<std::size_t>(image.width));
    pixel_bands(image, source, band_colours(used, image.indices), placement.pixels.height, scratch, writer);
    out += STRING_TERMINATOR;
    return out;
}

std::string sixel_frame(const pc::Planes& planes, const Placement& placement, EncoderScratch& scratch) {
    std::string out;
    if (placement.empty() || planes.width <= 0 || planes.height <= 0) return out;
    const Source source =
        nearest_source(planes.width, planes.height, placement.pixels.width, placement.pixels.height, scratch);
    const std::uint16_t indices = summarise_planes(planes, scratch.planes);
    const UsedColours used = used_colours(indices, planes.palette);
    SixelWriter writer(placement.pixels.width, placement.pixels.height, static_cast<int>(used.colours.size()),
                       source.first_column, out, scratch.sixel_room);
    start_image(out, placement, used.colours, writer);
    scratch.band.resize(static_cast<std::size_t>(planes.width));
    const BandColours colours = band_colours(used, indices);
    for (int top = 0; top < placement.pixels.height; top += PIXEL_ROWS_PER_BAND) {
        writer.start_band(top);
        write_plane_band(planes, colours, source.row_of.data() + top,
                         std::min(PIXEL_ROWS_PER_BAND, placement.pixels.height - top), scratch.planes, scratch.band,
                         writer);
    }
    writer.end_image();
    out += STRING_TERMINATOR;
    return out;
}

}  // namespace term
