// The C runtime of the real PC: DOS for the console, standard output, exit,
// the clock and files; the heap of our own.
#include "runtime.h"

#include "calendar.h"
#include "dos.h"
#include "heap_area.h"
#include "portable_rand.h"

namespace pc {

namespace {

std::uint32_t rand_state = 1;

}  // namespace

int getch() { return real_pc::dos_read_char(); }

void puts(const char* text) { real_pc::dos_write_line(real_pc::STANDARD_OUTPUT, text); }

void exit(int status) { real_pc::dos_exit(static_cast<std::uint8_t>(status)); }

// Read again when the date turned over between reading it and the time.
std::int32_t time() {
    real_pc::DosDate date = real_pc::dos_date();
    real_pc::DosTime clock = real_pc::dos_time();
    const real_pc::DosDate after = real_pc::dos_date();
    if (after != date) {
        date = after;
        clock = real_pc::dos_time();
    }
    return real_pc::seconds_since_1970(date, clock);
}

void srand(unsigned seed) { rand_state = seed; }

int rand() {
    rand_state = next_rand_state(rand_state);
    return rand_draw(rand_state);
}

void* malloc(std::size_t size) { return real_pc::heap_allocate(real_pc::program_heap(), size); }

void free(void* block) { real_pc::heap_release(block); }

}  // namespace pc
