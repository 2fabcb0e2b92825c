/*
 * Runs the program once with its console and display hooks pointed at a result being filled in.
 * Reads take scripted keys and record screens, while writes and display changes are logged as
 * events. The run ends when program_main returns or when the exit hook throws.
 */
#include "session.h"

#include <deque>

#include "console.h"
#include "key_codes.h"
#include "program.h"

namespace pc {

namespace {

// Thrown by the exit hook to leave the program from any call depth; run_session catches it and
// takes the status.
struct ProgramExit {
    int status;
};

}  // namespace

SessionResult run_session(const SessionSetup& setup) {
    SessionResult result;
    install_adapter(setup.adapter);
    on_display_change([&result](bool graphics) {
        result.events.push_back({graphics ? SessionEvent::Kind::graphics_on : SessionEvent::Kind::graphics_off, {}});
    });

    std::deque<int> pending;
    std::size_t next_key = 0;
    Console console;
    console.read_char = [&]() {
        // A key that gives several characters is captured and counted once, when its first
        // character is read. The Esc presses supplied after the script count too.
        if (pending.empty()) {
            result.screens.push_back(capture_screen());
            ++result.keys_read;
            const int key = next_key < setup.keys.size() ? setup.keys[next_key++] : ESC_KEY;
            const ConsoleChars chars = console_chars(static_cast<std::uint16_t>(key));
            pending.insert(pending.end(), chars.chars.begin(), chars.chars.begin() + chars.count);
        }
        const int c = pending.front();
        pending.pop_front();
        return c;
    };
    console.write_output = [&result](std::string_view text) {
        result.output += text;
        // Writes in a row join into one event: "a", "b", a display change, then "c" log "ab", the
        // change and "c".
        if (!result.events.empty() && result.events.back().kind == SessionEvent::Kind::output)
            result.events.back().text += text;
        else
            result.events.push_back({SessionEvent::Kind::output, std::string(text)});
    };
    console.exit = [](int status) { throw ProgramExit{status}; };
    console.clock = [time = setup.time]() { return time; };
    console.read_file = [&setup](const char* name, std::span<std::uint8_t> buffer) {
        return read_directory_file(setup.directory, name, buffer);
    };
    install_console(std::move(console));

    try {
        result.status = program_main();
    } catch (const ProgramExit& end) {
        result.status = end.status;
    }
    // The hooks refer to the local result and to setup, so they must be gone before this function
    // returns.
    install_console({});
    on_display_change({});
    return result;
}

}  // namespace pc
