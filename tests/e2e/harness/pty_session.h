// Runs a real program on a pseudo-terminal, as a shell would: the program is
// the terminal's foreground process group, with a small relay process as
// the session leader that reports each change of the program's state (so a
// stop works as under a job-control shell). The harness plays the terminal:
// it answers queries like the chosen persona, sends keys, keeps everything
// the program wrote to the terminal, and can read the terminal's modes.
// Standard output is a pipe of its own.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal_persona.h"

namespace e2e {

using std::chrono::milliseconds;

// Long enough for anything the programs do; reached only when a test fails.
inline constexpr milliseconds PATIENCE{5000};

struct PtySetup {
    std::string program;
    Persona persona = Persona::xterm_sixel;
    std::vector<std::string> environment{"TERM=xterm-256color", "LANG=C.UTF-8"};
    int columns = 80, rows = 30;
    int pixel_width = 640, pixel_height = 480;
    milliseconds reply_delay{0};  // a slow line: replies arrive this much later
    // A line that hands the replies on in pieces: the offsets to cut the
    // replies to one write of queries at, the pieces `reply_gap` apart.
    std::function<std::vector<std::size_t>(std::string_view replies)> reply_cuts;
    milliseconds reply_gap{0};
    std::vector<int> ignored_signals;  // ignored when the program starts, as nohup does
    std::vector<ReplyInstead> replies_instead;  // replies in place of the persona's
    std::string directory;  // the program's current directory; empty: the harness's own
};

class PtySession {
public:
    explicit PtySession(const PtySetup& setup);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Everything the program wrote to the terminal so far.
    const std::string& output() const { return output_; }
    // Frames begun so far (each is wrapped in synchronized output).
    int frames() const;

    // Reads (and answers) until `done` holds or the time is up.
    bool wait_until(const std::function<bool()>& done, milliseconds limit = PATIENCE);
    bool wait_for_frames(int count, milliseconds limit = PATIENCE);
    // Waits for `text` to appear in the output from `from` on.
    bool wait_for_output(std::string_view text, std::size_t from = 0, milliseconds limit = PATIENCE);
    // Reads for a while, for a check that nothing more comes.
    void read_for(milliseconds time);
    // Reads until everything the program has written so far is in
    // output(): a mark written to the terminal after it is read back.
    bool take_all_output(milliseconds limit = PATIENCE);
    // Reads until the program has taken every key sent and drawn what it
    // shows: no input is left unread, no frame is half written, the program
    // sleeps, and all stays so for longer than the program waits for the
    // rest of a key sequence.
    bool wait_until_idle(milliseconds limit = PATIENCE);

    // From now on reads no more output, as a terminal that hangs; the
    // program's state is still followed.
    void stop_reading();
    // From now on reads at most `piece` bytes of output every `every`, as a
    // terminal busy drawing; the first piece at once.
    void read_slowly(std::size_t piece, milliseconds every);
    // Reads all output as it comes again, after either of the two above.
    void resume_reading();
    // Leaves the output unread and types `key` every few milliseconds until
    // the program is stuck writing a frame: the terminal takes no more
    // output and the program sleeps. Returns how many keys were typed; 0 when
    // it never got stuck in time.
    int stop_reading_until_stuck(std::string_view key, milliseconds limit = PATIENCE);
    // The same with `act` (a resize, say) in place of typing a key.
    int stop_reading_until_stuck(const std::function<void()>& act, milliseconds limit = PATIENCE);
    // The terminal takes no more output until it is read.
    bool output_full() const;

    // Types `keys`; while the terminal's input is full, the output is read
    // meanwhile, as a terminal does, so a program writing frames is not held.
    void send(std::string_view keys);
    // Types `key` over and over until the terminal takes no more input.
    void fill_input(char key);
    // Sends at once the replies a slow line still holds back.
    void send_held_replies();
    // Whether a slow line still holds replies back.
    bool replies_held() const { return !replies_due_.empty(); }
    // Once the program has ended: sends the replies still held back, then
    // reads the terminal's input as the shell would next, returning what
    // the shell would get before its own next line.
    std::string left_for_the_shell(milliseconds limit = PATIENCE);
    void resize(int columns, int rows);
    void signal(int signal_number);
    // The modes of the terminal now, and as they were before the program ran.
    termios modes() const;
    const termios& initial_modes() const { return initial_modes_; }

    // The program's next state change (a wait status), if one comes in time.
    std::optional<int> wait_for_status(milliseconds limit = PATIENCE);
    // The program's next stop or end, passing over any continue.
    std::optional<int> wait_for_stop_or_end(milliseconds limit = PATIENCE);
    // Closes the terminal, as when its window is closed.
    void hang_up();
    pid_t program() const { return program_; }
    // The processor time the program has used: while it runs, as the system
    // counts it now; once it ended, all of it, from its parent's wait.
    std::chrono::microseconds processor_time() const;
    // The program is asleep (in a wait of any kind), not running.
    bool program_sleeps() const;
    // The program has ended (its end is known to the harness).
    bool program_ended() const { return ended_; }
    // The bytes the program has read so far, from every file it reads, as
    // the system counts them.
    long long program_bytes_read() const;
    // What the program wrote to standard output, once it has ended.
    std::string standard_output();
    // Bytes waiting in the terminal's input, unread by anyone.
    int unread_input() const;

private:
    void pump(milliseconds limit);
    void take_output(std::size_t most = SIZE_MAX);
    // Output is read as it comes: neither stopped nor slowed down.
    bool reads_all() const { return reading_ && piece_ == SIZE_MAX; }
    bool frame_open() const;

    int master_ = -1;
    int slave_ = -1;   // kept open, so the modes can be read after the program ends
    int status_pipe_ = -1;
    int stdout_pipe_ = -1;
    pid_t relay_ = -1;
    pid_t program_ = -1;
    bool ended_ = false;
    bool reading_ = true;
    std::size_t piece_ = SIZE_MAX;  // read at most this much at a time
    milliseconds every_{0};         // this far apart
    std::chrono::steady_clock::time_point next_read_{};
    Persona persona_;
    std::vector<ReplyInstead> replies_instead_;
    milliseconds reply_delay_;
    std::function<std::vector<std::size_t>(std::string_view)> reply_cuts_;
    milliseconds reply_gap_;
    std::vector<std::pair<std::chrono::steady_clock::time_point, std::string>> replies_due_;
    termios initial_modes_{};
    std::string output_;
    std::size_t scanned_ = 0;
    std::string mark_;  // written to the terminal, not yet read back
    int marks_ = 0;
    std::vector<int> statuses_;
    std::chrono::microseconds processor_time_at_end_{0};
};

// Runs the program without a controlling terminal, standard output a pipe.
struct DetachedRun {
    std::string standard_output;
    std::string standard_error;
    int status = -1;
};
DetachedRun run_without_terminal(const std::string& program);

// True when `output` holds a sixel image, a kitty graphics image, block
// characters, or (in its last frame) the screen's lines as text.
bool has_sixel_image(std::string_view output);
bool has_kitty_image(std::string_view output);
bool has_block_characters(std::string_view output);
bool has_text_lines(std::string_view output);

}  // namespace e2e
