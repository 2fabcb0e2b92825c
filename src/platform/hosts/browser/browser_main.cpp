// The module's entry in a web page: the page's canvas and keys become the
// emulated PC's display and keyboard, then the program runs. The page names
// the adapter to plug in as the module's one argument.
#include <cstdio>
#include <ctime>

#include "adapter_names.h"
#include "console.h"
#include "keyboard.h"
#include "machine.h"
#include "page.h"
#include "program.h"

namespace {

constexpr int EXIT_USAGE = 2;

[[noreturn]] void end_run(int status) {
    browser::show_exit(status);
    browser::stop();
}

}  // namespace

int main(int argc, char** argv) {
    const auto adapter = pc::adapter_named(argc > 1 ? argv[1] : "vga");
    if (!adapter) {
        std::fputs("unknown adapter\n", stderr);
        return EXIT_USAGE;
    }
    pc::install_adapter(*adapter);
    pc::on_display_change([](bool graphics) {
        if (!graphics) browser::show_text_mode();
    });
    pc::Console console;
    console.read_char = browser::read_console_char;
    console.write_output = browser::show_output;
    console.exit = end_run;
    console.clock = [] { return static_cast<std::int32_t>(std::time(nullptr)); };
    pc::install_console(std::move(console));

    end_run(program_main());
}
