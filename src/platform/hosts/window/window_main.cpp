// The process entry on a desktop: a window becomes the emulated PC's display
// and keyboard, then the program runs. A desktop that cannot show a window
// counts as no display adapter: the program refuses as it would on a PC
// without one. Built into each window program, which names itself
// (SAYINGS_PROGRAM_NAME) and its version (SAYINGS_VERSION).
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "current_directory.h"
#include "machine.h"
#include "program.h"
#include "window_keyboard.h"
#include "window_options.h"

namespace {

constexpr int EXIT_USAGE = 2;
constexpr const char* NAME = SAYINGS_PROGRAM_NAME;

void print_usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: %s [--adapter NAME] [--help] [--version]\n"
                 "  --adapter NAME  the emulated PC's display adapter: vga (the default), plainvga, ega, ega64,\n"
                 "                  egamono, herc, cga or none\n"
                 "Any key or a click shows another saying; Esc or closing the window ends it.\n"
                 "F11 or Alt+Enter toggles full screen.\n",
                 NAME);
}

window::WindowHost& window_host() {
    static window::WindowHost host;
    return host;
}

[[noreturn]] void end_run(int status) {
    std::fflush(stdout);
    window::close_display(window_host().display);
    std::exit(status);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    const window::WindowOptions options = window::parse_options(arguments);
    switch (options.action) {
    case window::WindowOptions::Action::help:
        print_usage(stdout);
        return EXIT_SUCCESS;
    case window::WindowOptions::Action::version:
        std::printf("%s %s\n", NAME, SAYINGS_VERSION);
        return EXIT_SUCCESS;
    case window::WindowOptions::Action::usage_error:
        std::fprintf(stderr, "%s: %s\n", NAME, options.problem.c_str());
        print_usage(stderr);
        return EXIT_USAGE;
    case window::WindowOptions::Action::run:
        break;
    }

    // Terminating signals end the process by that signal, as in the terminal
    // programs, instead of becoming a request to quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetMainReady();
    std::string why;
    const bool display = window::open_display(window_host().display, NAME, why);
    if (!display) std::fprintf(stderr, "%s: no display: %s\n", NAME, why.c_str());
    pc::install_adapter(display ? options.adapter : pc::AdapterKind::none);

    pc::Console console;
    console.read_char = [] { return window::read_console_char(window_host()); };
    console.write_output = [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); };
    console.exit = end_run;
    console.clock = [] { return static_cast<std::int32_t>(std::time(nullptr)); };
    console.read_file = host::read_current_directory_file;
    pc::install_console(std::move(console));

    end_run(program_main());
}
