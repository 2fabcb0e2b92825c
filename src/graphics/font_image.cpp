/*
 * Validates a stroked-font image once, then hands out views of its glyph commands. Parsing walks
 * each glyph's command run to its end, so later lookups need not check the ops again. The font
 * holds spans into the caller's image rather than copies, so those bytes must outlive it.
 */
#include "font_image.h"

#include <algorithm>

namespace {

constexpr std::size_t HEADER_SIZE = 14;
constexpr std::size_t OFFSET_SIZE = 2;
constexpr std::size_t TABLE_SIZE = 1 + OFFSET_SIZE;   // width and offset of one glyph
constexpr std::size_t COMMAND_SIZE = 3;
constexpr std::size_t CODE_COUNT = 256;
constexpr std::array<std::uint8_t, 4> SIGNATURE{'S', 'T', 'R', 'K'};

std::uint16_t get16(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Low byte first: 0x34, 0x12 gives 0x1234. The caller ensures that both bytes exist.
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The glyph's commands from `offset` up to and including its end command,
// provided the run starts with a move (or is just the end), knows every op
// and ends inside the stroke data.
std::optional<std::span<const std::uint8_t>> command_run(std::span<const std::uint8_t> strokes, std::size_t offset) {
    for (std::size_t at = offset; at + COMMAND_SIZE <= strokes.size(); at += COMMAND_SIZE) {
        const std::uint8_t op = strokes[at];
        // The end command is counted in: with offset 6 and the end at 12, the run is 9 bytes.
        if (op == STROKE_END) return strokes.subspan(offset, at + COMMAND_SIZE - offset);
        // A draw needs a starting point, which only an earlier move in the same glyph supplies.
        if (op == STROKE_DRAW && at == offset) return std::nullopt;
        if (op != STROKE_MOVE && op != STROKE_DRAW) return std::nullopt;
    }
    // Reached when the offset leaves no room for a whole command, or the data runs out before an
    // end.
    return std::nullopt;
}

std::optional<std::size_t> glyph_index(const stroke_font& font, std::uint8_t code) {
    if (code < font.first || code - font.first >= font.count) return std::nullopt;
    return static_cast<std::size_t>(code - font.first);
}

}  // namespace

std::optional<stroke_font> parse_font_image(std::span<const std::uint8_t> image) {
    if (image.size() < HEADER_SIZE) return std::nullopt;
    for (std::size_t i = 0; i < SIGNATURE.size(); ++i)
        if (image[i] != SIGNATURE[i]) return std::nullopt;

    stroke_font font;
    for (std::size_t i = 0; i < font.name.size(); ++i) font.name[i] = static_cast<char>(image[4 + i]);
    font.first = image[8];
    font.count = image[9];
    font.cap_height = image[10];
    font.descender = image[11];
    const std::size_t count = font.count;
    const std::size_t length = get16(image, 12);
    // Codes must fit in a byte: first 200 with 56 glyphs just passes, 57 fails.
    if (count == 0 || font.first + count > CODE_COUNT) return std::nullopt;
    // The size must match exactly, so the subspans below stay in bounds: 2 glyphs and 12 stroke
    // bytes need 14 + 6 + 12 = 32.
    if (image.size() != HEADER_SIZE + TABLE_SIZE * count + length) return std::nullopt;

    font.widths = image.subspan(HEADER_SIZE, count);
    font.offsets = image.subspan(HEADER_SIZE + count, OFFSET_SIZE * count);
    font.strokes = image.subspan(HEADER_SIZE + TABLE_SIZE * count, length);
    for (std::size_t i = 0; i < count; ++i)
        if (!command_run(font.strokes, get16(font.offsets, OFFSET_SIZE * i))) return std::nullopt;
    return font;
}

std::span<const std::uint8_t> glyph_commands(const stroke_font& font, std::uint8_t code) {
    const auto index = glyph_index(font, code);
    if (!index || OFFSET_SIZE * (*index + 1) > font.offsets.size()) return {};
    // Clamping keeps subspan within its precondition; an offset past the data yields an empty
    // span.
    return font.strokes.subspan(std::min<std::size_t>(get16(font.offsets, OFFSET_SIZE * *index), font.strokes.size()));
}

std::span<const std::uint8_t> glyph_strokes(const stroke_font& font, std::uint8_t code) {
    const std::span<const std::uint8_t> commands = glyph_commands(font, code);
    // The run was checked when the font was parsed: only its end is looked for.
    for (std::size_t at = 0; at + COMMAND_SIZE <= commands.size(); at += COMMAND_SIZE)
        if (commands[at] == STROKE_END) return commands.first(at + COMMAND_SIZE);
    // A code outside the font ends here, its command span being empty.
    return {};
}
