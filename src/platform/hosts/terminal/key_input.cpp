/*
 * Turns the terminal's bytes into console characters and query replies, both kept in KeyInput. A
 * wait polls the terminal together with the signal wake-up pipe, reads while the character queue
 * has room, and passes the bytes through the decoder, which may hold an unfinished escape sequence
 * from one read to the next. take_input is the full round: wait, release a sequence whose silence
 * has run out, act on the terminal's end, then count late replies. The count of replies due also
 * stretches how long an unfinished sequence is waited for.
 */
#include "key_input.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <span>

#include "key_codes.h"
#include "signals.h"
#include "terminal_modes.h"

namespace host {

namespace {

// Each key read takes at most two console characters.
constexpr std::size_t MOST_CHARS_PER_KEY = 2;

// Keys and replies go to separate queues, each in order of arrival. A reply the parser does not
// recognise comes back as monostate and is dropped.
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

// A terminal that went away reads as empty, as one at the end of its input
// does; only the first reports a hang-up.
bool hung_up(int tty) {
    // No events are asked for, as poll reports POLLHUP regardless; the zero timeout makes this a
    // look, not a wait.
    pollfd p{tty, 0, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLHUP);
}

// Reads until the terminal has nothing more for now, or the queue has no room
// for another piece.
InputWait read_available(int tty, KeyInput& input) {
    std::array<std::uint8_t, READ_SIZE> buffer;
    std::vector<term::InputEvent> events;
    InputWait result = InputWait::silence;
    // The usual way out is EAGAIN, so tty must be non-blocking: on a blocking one the read after
    // the last piece would wait for more typing.
    while (reads_input(input)) {
        const ssize_t n = ::read(tty, buffer.data(), buffer.size());
        if (n > 0) {
            term::decode_input(input.decoder, std::span(buffer.data(), static_cast<std::size_t>(n)), events);
            take_events(input, events);
            events.clear();
            result = InputWait::data;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // This replaces an earlier data result, so an end met after some bytes is still reported;
        // the characters already decoded stay queued.
        result = n == 0 && !hung_up(tty) ? InputWait::end_of_input : InputWait::hang_up;
        break;
    }
    return result;
}

}  // namespace

// A full piece may add 2 * 1024 = 2048 characters, so reading goes on with up to 2048 waiting and
// pauses at 2049.
bool reads_input(const KeyInput& input) { return input.chars.size() + MOST_CHARS_PER_KEY * READ_SIZE <= CHAR_QUEUE_LIMIT; }

InputWait wait_for_input(int tty, KeyInput& input, int timeout_ms, bool or_writable) {
    // Not reading, the terminal is still watched: poll reports a hang-up whatever is asked.
    const short events = static_cast<short>((reads_input(input) ? POLLIN : 0) | (or_writable ? POLLOUT : 0));
    std::array<pollfd, 2> watched{{{tty, events, 0}, {signal_wake_fd(), POLLIN, 0}}};
    const int ready = ::poll(watched.data(), watched.size(), timeout_ms);
    if (ready < 0) return errno == EINTR ? InputWait::signal : InputWait::hang_up;
    if (ready == 0) return InputWait::silence;
    if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return InputWait::hang_up;
    // This uses up the wake-up alone; the resize and continue flags stay set until they are taken.
    if (watched[1].revents & POLLIN) clear_signal_wake();
    if (watched[0].revents & POLLIN) {
        const InputWait read = read_available(tty, input);
        // Silence here means the read found nothing after all, so the other causes of waking are
        // still looked at.
        if (read != InputWait::silence) return read;
    }
    if (watched[0].revents & POLLOUT) return InputWait::writable;
    return InputWait::signal;
}

void act_on_terminal_end(KeyInput& input, InputWait got) {
    // end_by_signal does not return.
    if (got == InputWait::hang_up) end_by_signal(SIGHUP);
    if (got == InputWait::end_of_input) input.chars.push_back(pc::ESC_KEY);
}

void expire_pending(KeyInput& input) {
    std::vector<term::InputEvent> events;
    term::expire_input(input.decoder, events);
    take_events(input, events);
}

// With no reply due this is 30 ms; with a reply due in 1500 ms it is 1500.
int sequence_wait_ms() { return std::max(ESC_SILENCE_MS, device_attributes_due_ms()); }

bool sequence_ends_soon(const KeyInput& input) {
    return term::input_pending(input.decoder) && device_attributes_due_ms() == 0;
}

void expect_attributes_reply(KeyInput& input) {
    ++input.attributes_due;
    expect_device_attributes(REPLY_GRACE_MS);
}

// With two replies due, the first lowers the count to 1 and the second ends the wait. A reply
// nobody expects finds 0 and changes nothing.
void count_off_attributes_reply(KeyInput& input) {
    if (input.attributes_due > 0 && --input.attributes_due == 0) device_attributes_received();
}

void note_late_replies(KeyInput& input) {
    for (const term::TerminalReply& reply : input.replies)
        if (term::is_device_attributes(reply)) count_off_attributes_reply(input);
    input.replies.clear();
}

InputWait take_input(int tty, KeyInput& input, int timeout_ms, bool or_writable) {
    const bool pending = term::input_pending(input.decoder);
    const int silence_ms = sequence_wait_ms();
    // With a 30 ms silence, a timeout of -1 or 500 is cut to 30 and may release the sequence; a
    // timeout of 10 stays 10 and leaves it held, as its silence is not over.
    const bool for_the_sequence = pending && (timeout_ms < 0 || timeout_ms >= silence_ms);
    // Unread bytes may hold the sequence's rest while the terminal is not read.
    const bool reading = reads_input(input);
    // Whether the terminal was being read is noted before this wait, since the wait itself can
    // fill the queue.
    const InputWait got = wait_for_input(tty, input, for_the_sequence ? silence_ms : timeout_ms, or_writable);
    if (got == InputWait::silence && for_the_sequence && reading) expire_pending(input);
    act_on_terminal_end(input, got);
    note_late_replies(input);
    return got;
}

}  // namespace host
