#include "key_input.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <span>

#include "key_codes.h"
#include "signals.h"

namespace host {

namespace {

constexpr std::size_t READ_SIZE = 4096;

void take_events(KeyInput& input, const std::vector<term::InputEvent>& events) {
    for (const term::InputEvent& event : events) {
        if (event.type == term::InputEvent::Kind::key) {
            const pc::ConsoleChars chars = pc::console_chars(event.key);
            input.chars.insert(input.chars.end(), chars.chars.begin(), chars.chars.begin() + chars.count);
            continue;
        }
        term::TerminalReply reply = term::parse_reply(event.reply);
        if (!std::holds_alternative<std::monostate>(reply)) input.replies.push_back(std::move(reply));
    }
}

// Reads until the terminal has nothing more for now.
InputWait read_available(int tty, KeyInput& input) {
    std::array<std::uint8_t, READ_SIZE> buffer;
    std::vector<term::InputEvent> events;
    InputWait result = InputWait::silence;
    for (;;) {
        const ssize_t n = ::read(tty, buffer.data(), buffer.size());
        if (n > 0) {
            term::decode_input(input.decoder, std::span(buffer.data(), static_cast<std::size_t>(n)), events);
            result = InputWait::data;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        result = n == 0 ? InputWait::end_of_input : InputWait::hang_up;
        break;
    }
    take_events(input, events);
    return result;
}

}  // namespace

InputWait wait_for_input(int tty, KeyInput& input, int timeout_ms) {
    std::array<pollfd, 2> watched{{{tty, POLLIN, 0}, {signal_wake_fd(), POLLIN, 0}}};
    const int ready = ::poll(watched.data(), watched.size(), timeout_ms);
    if (ready < 0) return errno == EINTR ? InputWait::signal : InputWait::hang_up;
    if (ready == 0) return InputWait::silence;
    if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return InputWait::hang_up;
    if (watched[1].revents & POLLIN) clear_signal_wake();
    if (watched[0].revents & POLLIN) {
        const InputWait read = read_available(tty, input);
        if (read != InputWait::silence) return read;
    }
    return InputWait::signal;
}

void act_on_terminal_end(KeyInput& input, InputWait got) {
    if (got == InputWait::hang_up) end_by_signal(SIGHUP);
    if (got == InputWait::end_of_input) input.chars.push_back(pc::ESC_KEY);
}

void expire_pending(KeyInput& input) {
    std::vector<term::InputEvent> events;
    term::expire_input(input.decoder, events);
    take_events(input, events);
}

}  // namespace host
