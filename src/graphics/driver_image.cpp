/*
 * Turns a driver image into a driver_description or refuses it whole with GR_INVALID_DRIVER.
 * parse_driver_image checks the header, read_record decodes and checks each record, valid_geometry
 * bounds the screen's memory, and consistent compares the records with one another. The image's
 * size is matched to its mode count before a record is read, which is why the helpers can index
 * their spans without bounds checks of their own.
 */
#include "driver_image.h"

#include "graphics.h"

namespace {

constexpr std::uint16_t MAX_DIMENSION = 1024;
constexpr std::uint16_t MAX_ASPECT = 10000;
constexpr std::size_t WINDOW_BYTES = 0x10000;
constexpr std::size_t BANK_BYTES = 0x2000;
constexpr std::uint8_t MAX_ADAPTER = PC3270;
constexpr std::uint8_t MAX_MODE = 15;

// Low byte first: 0x80, 0x02 gives 0x0280, or 640. The caller must know that at + 1 lies inside
// the span.
std::uint16_t get16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

bool valid_driver_name(std::span<const std::uint8_t> field) {
    std::size_t length = 0;
    while (length < field.size() && field[length] != 0) {
        const std::uint8_t c = field[length];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
        ++length;
    }
    // After the first NUL the rest must be NUL too, so stray bytes behind a short name are
    // refused. A name may fill all eight bytes and have no NUL at all.
    for (std::size_t i = length; i < field.size(); ++i)
        if (field[i] != 0) return false;
    return length > 0;
}

bool valid_mode_name(std::span<const std::uint8_t> field) {
    std::size_t length = 0;
    while (length < field.size() && field[length] != 0) {
        if (field[length] < 0x20 || field[length] > 0x7E) return false;
        ++length;
    }
    // Unlike a driver name, a mode name needs its NUL inside the field, so it has 1 to 23
    // characters. What follows the NUL is not checked.
    return length > 0 && length < field.size();
}

// The screen must fit the card's 64 KB window (planar) or its banks (packed).
bool valid_geometry(const driver_mode& m) {
    if (m.width < 8 || m.width > MAX_DIMENSION || m.height < 1 || m.height > MAX_DIMENSION) return false;
    if (m.aspect_x < 1 || m.aspect_x > MAX_ASPECT || m.aspect_y < 1 || m.aspect_y > MAX_ASPECT) return false;
    // A line must hold all its pixels. A planar line counts one bit per pixel, because each plane
    // has its own copy of the addresses: 640 pixels need 80 bytes. A packed line counts all the
    // pixel's bits.
    if (static_cast<std::size_t>(m.bytes_per_line) * 8 < static_cast<std::size_t>(m.width) * (m.layout == memory_layout::planar ? 1 : m.bits_per_pixel))
        return false;
    if (m.layout == memory_layout::planar) {
        return m.bits_per_pixel == 4 && m.banks == 1 && m.segment == 0xA000 &&
               static_cast<std::size_t>(m.bytes_per_line) * m.height <= WINDOW_BYTES;
    }
    if (m.bits_per_pixel != 1 && m.bits_per_pixel != 2) return false;
    if (m.banks != 1 && m.banks != 2 && m.banks != 4) return false;
    if (m.segment != 0xB000 && m.segment != 0xB800) return false;
    // One bit per pixel allows 2 colours, two bits allow 4.
    if (m.colours > (1 << m.bits_per_pixel)) return false;
    // Rounded up, because an uneven share leaves some bank with one line more. 348 lines in 4
    // banks make 87 per bank, and 87 x 90 = 7830 bytes fit the 8192 of a bank.
    const std::size_t lines_per_bank = (m.height + m.banks - 1u) / m.banks;
    return static_cast<std::size_t>(m.bytes_per_line) * lines_per_bank <= (m.banks > 1 ? BANK_BYTES : WINDOW_BYTES);
}

// Fills the mode while checking it, so after a false return it is partly written and must be
// discarded, as parse_driver_image does.
bool read_record(std::span<const std::uint8_t> r, driver_mode& m) {
    m.adapter = r[RECORD_ADAPTER];
    m.mode = r[RECORD_MODE];
    m.flags = r[RECORD_FLAGS];
    if (m.adapter < 1 || m.adapter > MAX_ADAPTER || m.mode > MAX_MODE || (m.flags & ~(MODE_DETECTED | MODE_NAMES_EVERY_MODE)))
        return false;
    const std::uint8_t layout = r[RECORD_LAYOUT];
    if (layout != static_cast<std::uint8_t>(memory_layout::planar) && layout != static_cast<std::uint8_t>(memory_layout::packed))
        return false;
    // Cast only after the byte matched one of the two enumerators, so the field cannot hold an
    // unnamed layout.
    m.layout = static_cast<memory_layout>(layout);
    m.width = get16(r, RECORD_WIDTH);
    m.height = get16(r, RECORD_HEIGHT);
    m.aspect_x = get16(r, RECORD_ASPECT_X);
    m.aspect_y = get16(r, RECORD_ASPECT_Y);
    m.bits_per_pixel = r[RECORD_BITS_PER_PIXEL];
    m.banks = r[RECORD_BANKS];
    m.bytes_per_line = get16(r, RECORD_BYTES_PER_LINE);
    m.segment = get16(r, RECORD_SEGMENT);
    const std::uint8_t method = r[RECORD_SET_METHOD];
    if (method < static_cast<std::uint8_t>(mode_set::bios) || method > static_cast<std::uint8_t>(mode_set::hercules)) return false;
    m.set_method = static_cast<mode_set>(method);
    m.set_number = r[RECORD_SET_NUMBER];
    m.colours = r[RECORD_COLOURS];
    if (m.colours != 2 && m.colours != 4 && m.colours != 16) return false;
    for (std::size_t at = RECORD_RESERVED; at < RECORD_MODE_NAME; ++at)
        if (r[at]) return false;
    if (!valid_mode_name(r.subspan(RECORD_MODE_NAME, MODE_NAME_SIZE))) return false;
    for (std::size_t i = 0; i < MODE_NAME_SIZE; ++i) m.name[i] = static_cast<char>(r[RECORD_MODE_NAME + i]);
    // Comes last because it works on the decoded fields, layout and colours included.
    return valid_geometry(m);
}

// Within one adapter, mode numbers must differ and at most one mode may be marked as detected;
// none at all is accepted. Different adapters may use the same numbers.
bool consistent(const std::vector<driver_mode>& modes) {
    for (std::size_t i = 0; i < modes.size(); ++i) {
        for (std::size_t j = i + 1; j < modes.size(); ++j) {
            if (modes[i].adapter != modes[j].adapter) continue;
            if (modes[i].mode == modes[j].mode) return false;
            if ((modes[i].flags & modes[j].flags & MODE_DETECTED) != 0) return false;
        }
    }
    return true;
}

}  // namespace

std::variant<driver_description, int> parse_driver_image(std::span<const std::uint8_t> image) {
    // The size test comes first, as the lines below index the header directly.
    if (image.size() < DRIVER_HEADER_SIZE || image.size() > DRIVER_MAX_IMAGE) return GR_INVALID_DRIVER;
    if (image[0] != 'G' || image[1] != 'D' || image[2] != 'R' || image[3] != 'V' || image[HEADER_VERSION] != DRIVER_FORMAT_VERSION)
        return GR_INVALID_DRIVER;
    const std::size_t count = image[HEADER_MODE_COUNT];
    if (count < 1 || count > DRIVER_MAX_MODES) return GR_INVALID_DRIVER;
    // The stored length, the real size and the size worked out from the mode count must all agree:
    // one mode gives 16 + 48 = 64 bytes.
    if (get16(image, HEADER_LENGTH) != image.size() || image.size() != DRIVER_HEADER_SIZE + count * DRIVER_RECORD_SIZE)
        return GR_INVALID_DRIVER;
    if (!valid_driver_name(image.subspan(HEADER_DRIVER_NAME, DRIVER_NAME_SIZE))) return GR_INVALID_DRIVER;

    driver_description description;
    // Writes eight of the nine characters; the ninth stays NUL, so a full-length name is still
    // terminated.
    for (std::size_t i = 0; i < DRIVER_NAME_SIZE; ++i) description.name[i] = static_cast<char>(image[HEADER_DRIVER_NAME + i]);
    description.modes.resize(count);
    for (std::size_t r = 0; r < count; ++r)
        if (!read_record(image.subspan(DRIVER_HEADER_SIZE + r * DRIVER_RECORD_SIZE, DRIVER_RECORD_SIZE), description.modes[r]))
            return GR_INVALID_DRIVER;
    if (!consistent(description.modes)) return GR_INVALID_DRIVER;
    return description;
}
