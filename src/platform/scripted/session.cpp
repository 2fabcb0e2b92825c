/*
 * Runs the program once inside this process, feeding it scripted keys and recording its screens,
 * output and display changes. run_session enters the directory, installs the adapter and the
 * callbacks, then calls program_main, which drives those callbacks until it returns or exits. The
 * callbacks share the result and the queue of pending characters.
 */
#include "session.h"

#include <deque>
#include <random>
#include <system_error>

#include "console.h"
#include "program.h"

namespace pc {

namespace {

constexpr int KEY_ESC = 27;

// Thrown by the console's exit to unwind out of program_main, so the host process lives on.
struct ProgramExit {
    int status;
};

// Changes the current directory for the length of a run.
class DirectoryScope {
public:
    explicit DirectoryScope(std::filesystem::path directory) : saved_(std::filesystem::current_path()) {
        if (directory.empty()) {
            temporary_ = fresh_temporary_directory();
            directory = temporary_;
        }
        std::filesystem::current_path(directory);
    }
    ~DirectoryScope() {
        // Errors are swallowed because a destructor must not throw. The old directory is restored
        // first, so the temporary one is no longer current when it is removed.
        std::error_code ignored;
        std::filesystem::current_path(saved_, ignored);
        if (!temporary_.empty()) std::filesystem::remove_all(temporary_, ignored);
    }
    DirectoryScope(const DirectoryScope&) = delete;
    DirectoryScope& operator=(const DirectoryScope&) = delete;

private:
    // A new directory of its own, also when other test processes run at once.
    static std::filesystem::path fresh_temporary_directory() {
        std::random_device random;
        for (;;) {
            auto path = std::filesystem::temp_directory_path() / ("sayings-session-" + std::to_string(random()));
            // False means the name already exists, so another is drawn.
            if (std::filesystem::create_directory(path)) return path;
        }
    }
    std::filesystem::path saved_;
    std::filesystem::path temporary_;
};

// Turns key codes into the console's characters: an extended key is 0, then its scan code.
void push_key(std::deque<int>& chars, int key) {
    // 0x13B becomes 0, then 0x3B.
    if (key >= 0x100) {
        chars.push_back(0);
        chars.push_back(key & 0xFF);
    } else {
        chars.push_back(key);
    }
}

}  // namespace

SessionResult run_session(const SessionSetup& setup) {
    SessionResult result;
    DirectoryScope directory(setup.directory);
    install_adapter(setup.adapter);
    on_display_change([&result](bool graphics) {
        result.events.push_back({graphics ? SessionEvent::Kind::graphics_on : SessionEvent::Kind::graphics_off, {}});
    });

    std::deque<int> pending;
    std::size_t next_key = 0;
    Console console;
    console.read_char = [&]() {
        // A screen is taken only when a new key is due, so the second half of an extended key adds
        // neither a screen nor a count.
        if (pending.empty()) {
            result.screens.push_back(capture_screen());
            ++result.keys_read;
            // Once the script runs out, each further key is Esc.
            push_key(pending, next_key < setup.keys.size() ? setup.keys[next_key++] : KEY_ESC);
        }
        const int c = pending.front();
        pending.pop_front();
        return c;
    };
    console.write_output = [&result](std::string_view text) {
        result.output += text;
        // Output with no display change in between grows one event instead of adding another.
        if (!result.events.empty() && result.events.back().kind == SessionEvent::Kind::output)
            result.events.back().text += text;
        else
            result.events.push_back({SessionEvent::Kind::output, std::string(text)});
    };
    console.exit = [](int status) { throw ProgramExit{status}; };
    console.clock = [time = setup.time]() { return time; };
    install_console(std::move(console));

    try {
        result.status = program_main();
    } catch (const ProgramExit& end) {
        result.status = end.status;
    }
    // The callbacks refer to locals of this function, so they are replaced before those locals go.
    install_console({});
    on_display_change({});
    return result;
}

}  // namespace pc
