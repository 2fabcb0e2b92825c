// Stroked text: style, measuring, justification and drawing.

#include <algorithm>
#include <array>
#include <cstring>

#include "deferred_text.h"
#include "graphics.h"
#include "graphics_state.h"
#include "raster.h"
#include "text_report.h"
#include "text_scale.h"

namespace {

// Font units from the cap line to the descender, which the centring rule uses.
int font_height(const stroke_font& font) { return font.cap_height + font.descender; }

// A text measured and its width in font units. The empty text, of no
// width, is where every entry starts.
struct measured_text {
    std::array<char, 64> text{};
    int units = 0;
};

// The font units every glyph's strokes lie within, its origin included.
struct font_extent {
    int left = 0, right = 0, bottom = 0, top = 0;
};

font_extent measure_extent(const stroke_font& font) {
    font_extent extent{};
    for (unsigned index = 0; index < font.count; ++index) {
        const std::span<const std::uint8_t> commands = glyph_strokes(font, static_cast<std::uint8_t>(font.first + index));
        for (std::size_t at = 0; at + 3 <= commands.size(); at += 3) {
            const int x = static_cast<std::int8_t>(commands[at + 1]), y = static_cast<std::int8_t>(commands[at + 2]);
            extent = {std::min(extent.left, x), std::max(extent.right, x), std::min(extent.bottom, y), std::max(extent.top, y)};
        }
    }
    return extent;
}

// What measuring and drawing keep of the font used last, made again for
// another font or after a font is registered: each character code's
// advance width, so that each character is looked up once; the font's
// extent, which tells whether a glyph lies wholly on the screen; and the
// last few texts measured, since a saying's lines are measured to find the
// widest, the widest again at every size the size search tries and each
// line once more as it is placed, and comparing a line is much cheaper than
// adding up its widths again. A text keeps its own copy of the font's
// description, so the font is known by its stroke data.
struct font_measures {
    const std::uint8_t* strokes = nullptr;
    unsigned registrations = 0;
    std::array<std::uint8_t, 256> widths{};
    font_extent extent{};
    std::array<measured_text, 4> texts{};
    std::size_t next_text = 0;
};

// Kept out of line: the check before it is made on every text measured.
[[gnu::noinline]] void remeasure(const stroke_font& font, font_measures& measures) {
    measures = {font.strokes.data(), graphics().font_registrations};
    for (unsigned code = 0; code < measures.widths.size(); ++code)
        measures.widths[code] = static_cast<std::uint8_t>(glyph_width(font, static_cast<std::uint8_t>(code)));
    measures.extent = measure_extent(font);
}

font_measures& measures_of(const stroke_font& font) {
    static font_measures measures;
    if (measures.strokes != font.strokes.data() || measures.registrations != graphics().font_registrations)
        remeasure(font, measures);
    return measures;
}

int text_units(const stroke_font& font, const char* text) {
    font_measures& measures = measures_of(font);
    for (const measured_text& measured : measures.texts)
        if (measured.text[0] == text[0] && std::strcmp(measured.text.data(), text) == 0) return measured.units;
    int sum = 0;
    const char* c = text;
    for (; *c; ++c) sum += measures.widths[static_cast<std::uint8_t>(*c)];
    // A text too long for an entry is measured each time.
    const auto length = static_cast<std::size_t>(c - text);
    measured_text& kept = measures.texts[measures.next_text];
    if (length < kept.text.size()) {
        std::memcpy(kept.text.data(), text, length + 1);
        kept.units = sum;
        measures.next_text = (measures.next_text + 1) % measures.texts.size();
    }
    return sum;
}

// Each font unit a command can hold (-128 to 127, by its byte) in pixels at
// one scale: made again only when the scale changes, not for every command.
const std::array<std::int16_t, 256>& pixels_at(text_scale scale) {
    static text_scale made{0, 0};
    static std::array<std::int16_t, 256> pixels{};
    if (made.m != scale.m || made.d != scale.d) {
        made = scale;
        for (int units = -128; units < 128; ++units) pixels[static_cast<std::uint8_t>(units)] = static_cast<std::int16_t>(scale_units(units, scale));
    }
    return pixels;
}

// A glyph's strokes, its box the font's extent at its origin.
void draw_glyph(const driver_mode& mode, std::span<const std::uint8_t> commands, int origin_x, int baseline,
                const std::array<std::int16_t, 256>& pixels, const font_extent& extent) {
    auto at = [&](int units) { return pixels[static_cast<std::uint8_t>(units)]; };
    const stroke_box box{origin_x + at(extent.left), baseline - at(extent.top), origin_x + at(extent.right),
                         baseline - at(extent.bottom)};
    draw_strokes(mode, commands, origin_x, baseline, pixels, box);
}

}  // namespace

// The number is stored unchecked: with a font that was never registered, textwidth gives 0 and
// outtextxy draws nothing.
void settextstyle(int font, int direction, int size) {
    text_settings& text = graphics().text;
    text.font = font;
    text.direction = direction;
    text.size = size;
}

void settextjustify(int horizontal, int vertical) {
    graphics().text.horizontal = horizontal;
    graphics().text.vertical = vertical;
}

int textwidth(const char* text) {
    const text_settings& settings = graphics().text;
    const stroke_font* font = find_font(settings.font);
    if (!font || !text) return 0;
    return scale_units(text_units(*font, text), scale_for_size(settings.size));
}

void outtextxy(int x, int y, const char* text) {
    graphics_state& g = graphics();
    const stroke_font* font = find_font(g.text.font);
    if (!g.started || !font || !text) return;
    const text_scale scale = scale_for_size(g.text.size);
    const int width = scale_units(text_units(*font, text), scale);
    const int height = scale_units(font_height(*font), scale);

    int start = x;
    if (g.text.horizontal == CENTER_TEXT) start = x - width / 2 + 1;
    if (g.text.horizontal == RIGHT_TEXT) start = x - width + 1;
    int baseline = y + scale_units(font->cap_height, scale);
    if (g.text.vertical == CENTER_TEXT) baseline = y + height / 2;
    if (g.text.vertical == BOTTOM_TEXT) baseline = y - scale_units(font->descender, scale);

    defer_text({g.mode, *font, scale, start, baseline, g.colour, {}}, text);
}

void draw_text(const placed_text& text) {
    begin_pen(text.mode, text.colour);
    const std::array<std::int16_t, 256>& pixels = pixels_at(text.scale);
    const font_extent& extent = measures_of(text.font).extent;
    int start = text.start;
    for (const char c : text.text) {
        const auto code = static_cast<std::uint8_t>(c);
        draw_glyph(text.mode, glyph_commands(text.font, code), start, text.baseline, pixels, extent);
        start += scale_units(glyph_width(text.font, code), text.scale);
    }
    end_pen(text.mode);
    pc::text_drawn({text.start, text.baseline, scale_units(font_height(text.font), text.scale), text.colour, text.text});
}
