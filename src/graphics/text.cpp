// Stroked text: style, measuring, justification and drawing.

#include <array>

#include "deferred_text.h"
#include "graphics.h"
#include "graphics_state.h"
#include "raster.h"
#include "text_report.h"
#include "text_scale.h"

namespace {

// Font units from the cap line to the descender, which the centring rule uses.
int font_height(const stroke_font& font) { return font.cap_height + font.descender; }

// Each character code's advance width in a font, by code: measuring, done
// many times a saying, then looks each character up once. Made again when
// another font is measured or a font is registered.
const std::array<std::uint8_t, 256>& widths_of(const stroke_font& font) {
    static const stroke_font* made_for = nullptr;
    static unsigned made_after = 0;
    static std::array<std::uint8_t, 256> widths{};
    const unsigned registrations = graphics().font_registrations;
    if (made_for != &font || made_after != registrations) {
        made_for = &font;
        made_after = registrations;
        for (unsigned code = 0; code < widths.size(); ++code)
            widths[code] = static_cast<std::uint8_t>(glyph_width(font, static_cast<std::uint8_t>(code)));
    }
    return widths;
}

int text_units(const stroke_font& font, const char* text) {
    const std::array<std::uint8_t, 256>& widths = widths_of(font);
    int sum = 0;
    for (const char* c = text; *c; ++c) sum += widths[static_cast<std::uint8_t>(*c)];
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

// A stroke that goes on from the one before starts on a pixel drawn already.
void draw_glyph(const driver_mode& mode, std::span<const std::uint8_t> commands, int origin_x, int baseline,
                const std::array<std::int16_t, 256>& pixels) {
    int pen_x = origin_x, pen_y = baseline;
    bool pen_on_ink = false;
    for (std::size_t at = 0; at + 3 <= commands.size() && commands[at] != STROKE_END; at += 3) {
        const int x = origin_x + pixels[commands[at + 1]];
        const int y = baseline - pixels[commands[at + 2]];
        const bool draws = commands[at] == STROKE_DRAW;
        if (draws && pen_on_ink) continue_line(mode, pen_x, pen_y, x, y);
        else if (draws) draw_line(mode, pen_x, pen_y, x, y);
        pen_x = x;
        pen_y = y;
        pen_on_ink = draws;
    }
}

}  // namespace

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
    int start = text.start;
    for (const char c : text.text) {
        const auto code = static_cast<std::uint8_t>(c);
        draw_glyph(text.mode, glyph_commands(text.font, code), start, text.baseline, pixels);
        start += scale_units(glyph_width(text.font, code), text.scale);
    }
    end_pen(text.mode);
    pc::text_drawn({text.start, text.baseline, scale_units(font_height(text.font), text.scale), text.colour, text.text});
}
