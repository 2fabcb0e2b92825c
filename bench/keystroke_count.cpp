// keystroke_count [--video7] [--digest|--pictures] FORM COLUMNSxROWS[@WIDTHxHEIGHT]:
// every one of the 95 sayings once, in table order, as a keystroke of the
// given form on a terminal of that many cells of that many pixels (8 x 16
// unless given); prints the bytes written and, with --digest, a digest of
// them, which stays the same while the frames do (with --pictures, of the
// images kitty frames show, decoded, the same while the pictures are). Run under callgrind with
// --toggle-collect='*run_all_sayings*' it gives the instructions of the
// keystrokes alone, a figure that does not drift with the machine's load.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "digest.h"
#include "keystroke.h"
#include "saying_table.h"

namespace {

constexpr const char* USAGE = "usage: keystroke_count [--video7] [--digest|--pictures] "
                            "unseen|capture|kitty|sixel|blocks24|blocks256|braille COLUMNSxROWS[@WIDTHxHEIGHT]\n";

// Not inlined, so callgrind can count it by name.
[[gnu::noinline]] std::size_t run_all_sayings(bench::Form form, const term::Terminal& terminal, std::uint64_t* digest,
                                             bool pictures) {
    std::size_t bytes = 0;
    for (int index = 0; index < SAYING_COUNT; ++index)
        bytes += bench::keystroke(index, form, terminal, index, digest, pictures);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    int at = 1;
    const bool video7 = at < argc && std::strcmp(argv[at], "--video7") == 0;
    if (video7) ++at;
    const bool pictures = at < argc && std::strcmp(argv[at], "--pictures") == 0;
    const bool digesting = pictures || (at < argc && std::strcmp(argv[at], "--digest") == 0);
    if (digesting) ++at;
    if (argc - at != 2) return std::fputs(USAGE, stderr), 2;
    const bench::FormName* form = nullptr;
    for (const bench::FormName& f : bench::FORMS)
        if (f.name == std::string_view(argv[at])) form = &f;
    term::Terminal terminal{0, 0, 8, 16};
    const int read = form ? std::sscanf(argv[at + 1], "%dx%d@%dx%d", &terminal.size.columns, &terminal.size.rows,
                                        &terminal.cell.width, &terminal.cell.height)
                          : 0;
    if (read != 2 && read != 4) return std::fputs(USAGE, stderr), 2;
    bench::start_graphics(video7);
    std::uint64_t digest = bench::DIGEST_START;
    const std::size_t bytes = run_all_sayings(form->form, terminal, digesting ? &digest : nullptr, pictures);
    bench::stop_graphics();
    std::printf("%zu\n", bytes);
    if (digesting) std::printf("%016llx\n", static_cast<unsigned long long>(digest));
    return 0;
}
