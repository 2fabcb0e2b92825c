// The process entry on Linux: the controlling terminal becomes the emulated
// PC's display and keyboard, then the program runs. Standard output carries
// only what the program writes there (its refusal line).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "adapter_choice.h"
#include "console.h"
#include "current_directory.h"
#include "environment_facts.h"
#include "graphics_session.h"
#include "machine.h"
#include "program.h"
#include "signals.h"
#include "terminal_modes.h"
#include "tty_device.h"
#include "wait_loop.h"

// Signal handlers go in before the display callback is registered, so they are in place before a
// display change can turn graphics on. The console is installed last, just before program_main
// uses it.
int main() {
    host::UniqueFd tty = host::open_controlling_terminal();
    // Static, because the lambdas below capture nothing and still need these objects while the
    // program runs.
    static host::TerminalHost state;
    static const host::TerminalFacts facts = host::read_terminal_facts();
    // Without a controlling terminal the program finds no graphics adapter.
    static const pc::AdapterKind adapter = tty ? host::adapter_for(facts) : pc::AdapterKind::none;
    state.tty = tty.get();
    pc::install_adapter(adapter);
    host::install_signal_handlers(host::restore_terminal_now);

    pc::on_display_change([](bool graphics) {
        // The emptied shape means nothing has been drawn since the change, so the next frame is
        // drawn whole.
        state.frames.stale = true;
        state.frames.history.drawn_on = {};
        if (graphics)
            host::enter_graphics(state.session, state.tty, facts, adapter, state.input);
        else
            host::leave_graphics(state.session);
    });
    pc::Console console;
    console.read_char = [] { return host::read_console_char(state); };
    console.write_output = [](std::string_view text) { host::write_all(STDOUT_FILENO, text); };
    // std::exit does not return to main, so the leaving at its end must be done here too.
    console.exit = [](int status) {
        host::leave_graphics(state.session);
        std::fflush(stdout);
        std::exit(status);
    };
    console.clock = [] { return static_cast<std::int32_t>(std::time(nullptr)); };
    console.read_file = host::read_current_directory_file;
    pc::install_console(std::move(console));

    const int status = program_main();
    host::leave_graphics(state.session);
    return status;
}
