// The program: start-up, then one saying per keystroke until Esc.
#include <cstdint>

#include "draw_saying.h"
#include "edition.h"
#include "getkey.h"
#include "graphics.h"
#include "program.h"
#include "runtime.h"
#include "saying_table.h"
#include "split_saying.h"
#include "triplex_font.h"

namespace {

constexpr std::int32_t LOW_16_BITS = 0xFFFF;
constexpr int EXIT_AFTER_ESC = 0;

void start_up() {
    // Times 65536 apart give the same seed, as only the low 16 bits are kept.
    pc::srand(static_cast<unsigned>(pc::time() & LOW_16_BITS));
    register_edition_drivers();
    registerfarfont(triplex_font_image());
    adapter_test_before_graphics();
    int driver = DETECT;
    int mode = 0;
    // Registration has to come first. With DETECT, initgraph picks the adapter and writes driver
    // and mode back for adapter_test to judge.
    initgraph(&driver, &mode, "");
    adapter_test(driver, mode);
}

}  // namespace

int program_main() {
    start_up();
    line_buffer buffer;
    // Kept outside the loop, so split_saying gets the list and count left by the previous saying.
    line_node* head = nullptr;
    std::int16_t count = 0;
    std::uint16_t key = 0;
    // One saying is drawn before the first key is read.
    do {
        const auto index = static_cast<std::int16_t>(pc::rand() % SAYING_COUNT);
        split_saying(saying_table[index], &head, &count, buffer);
        draw_saying(head, count);
        key = getkey();
    } while (key != pc::ESC_KEY);
    restorecrtmode();
    return EXIT_AFTER_ESC;
}
