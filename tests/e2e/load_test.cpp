// Load: a burst of keys, a storm of resizes, a terminal slower to read than
// the program writes. The program must take every key in turn and end
// showing exactly the picture due.
//
// What each screen shows is known from outside: the program seeds the C
// runtime's generator (the C standard's example) with the low 16 bits of the
// time in seconds at its start, and for each screen draws a saying and a
// colour (due_screens.h). The run's clock is pinned, so its seed is known. Keys typed one at a time, each waiting for its frame, give
// the frames of the screens seen; a later screen alike at the same size must
// be the very same frame. The typed frames also check this model: a screen
// seen again gives the same frame, a new one a different frame.
//
// A frame is drawn only when no key waits, so after a burst the screen due
// is waited for; the Esc comes after it, as the burst's last key (an Esc
// inside the burst would end the program before it drew the last screen),
// and the screen due must still be the last one drawn.
#include <signal.h>
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "due_screens.h"
#include "frames.h"
#include "session_checks.h"

namespace e2e {
namespace {


constexpr int BURST_KEYS = 10000;
// Far more than the burst takes; reached only when keys go missing.
constexpr milliseconds BURST_PATIENCE{60000};
// Typed keys needed before the screen due after a burst was seen: about 90
// are expected among the 95 x 56 screens; this many fail with odds of about
// one in three million.
constexpr int MOST_TYPED_KEYS = 400;

// The screens in the order a run shows them: each a saying and a colour.
class ScreenOrder {
public:
    explicit ScreenOrder(std::time_t start) : due_(static_cast<std::int32_t>(start)) {}

    // The screen at `position`, the first screen being 1, as one number.
    int at(int position) {
        while (static_cast<int>(screens_.size()) < position) {
            const DueScreen screen = due_.next();
            screens_.push_back(screen.saying * COLOUR_COUNT + screen.colour);
        }
        return screens_[static_cast<std::size_t>(position - 1)];
    }

private:
    DueScreens due_;
    std::vector<int> screens_;
};

struct KnownRun {
    std::unique_ptr<PtySession> session;
    ScreenOrder order;
};

// The program's calendar clock, pinned by libfaketime (the monotonic clock
// it waits by is left running): the seed is known before it starts.
constexpr std::time_t PINNED_TIME = 1798761600;  // 2027-01-01 00:00:00 UTC
constexpr const char* PINNED_DATE = "FAKETIME=2027-01-01 00:00:00";

std::optional<std::string> faketime_library() {
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib"}) {
        const std::string path = std::string(folder) + "/faketime/libfaketime.so.1";
        if (::access(path.c_str(), R_OK) == 0) return path;
    }
    return std::nullopt;
}

// Starts the program with its clock pinned.
std::optional<KnownRun> start_with_known_order(PtySetup setup) {
    const std::optional<std::string> library = faketime_library();
    if (!library) {
        ADD_FAILURE() << "libfaketime is not installed";
        return std::nullopt;
    }
    // A sanitized build's runtime wants to be loaded first; libfaketime,
    // preloaded, comes before it, which does it no harm.
    setup.environment.insert(setup.environment.end(), {"LD_PRELOAD=" + *library, PINNED_DATE, "TZ=UTC",
                                                       "FAKETIME_DONT_FAKE_MONOTONIC=1", "ASAN_OPTIONS=verify_asan_link_order=0"});
    auto session = std::make_unique<PtySession>(setup);
    if (!session->wait_for_output(FRAME_END)) return std::nullopt;
    return KnownRun{std::move(session), ScreenOrder(PINNED_TIME)};
}

PtySetup sixel_terminal(int columns, int rows) {
    PtySetup setup = setup_for(Persona::xterm_sixel);
    setup.columns = columns;
    setup.rows = rows;
    setup.pixel_width = columns * 8;
    setup.pixel_height = rows * 16;
    return setup;
}

// The frames of the screens seen, each typed with one key and its frame.
class Typist {
public:
    explicit Typist(KnownRun& run) : run_(run) {}

    int position() const { return position_; }
    bool seen(int screen) const { return frames_.contains(screen); }
    const std::string& frame_of(int screen) const { return frames_.at(screen); }

    testing::AssertionResult type_one() {
        PtySession& session = *run_.session;
        const std::size_t from = session.output().size();
        session.send("a");
        if (!session.wait_for_output(FRAME_END, from))
            return testing::AssertionFailure() << "no frame for key " << position_;
        ++position_;
        const std::string frame(last_frame(session.output()));
        const int screen = run_.order.at(position_);
        if (seen(screen))
            return frame == frame_of(screen) ? testing::AssertionSuccess()
                                             : testing::AssertionFailure() << "screen " << screen << " drawn differently";
        for (const auto& [other, other_frame] : frames_)
            if (other_frame == frame) return testing::AssertionFailure() << "screens " << screen << " and " << other << " alike";
        frames_.emplace(screen, frame);
        return testing::AssertionSuccess();
    }

private:
    KnownRun& run_;
    int position_ = 1;
    std::map<int, std::string> frames_;  // by screen; not the first frame, which also clears the whole terminal
};

// Keys of every length the terminal sends, in turn.
std::string key_burst(int count) {
    const std::string_view keys[] = {"a", "\x1bOP", "\x03", "\x1b[A", "\x1bx", "\r", "\x1a", "\x1b[15~", "\x13", "Z"};
    std::string burst;
    for (int i = 0; i < count; ++i) burst += keys[static_cast<std::size_t>(i) % std::size(keys)];
    return burst;
}

// The program comes to show `frame` (it draws only once no key waits, so
// that is the screen after the last key); Esc then ends it with `frame` the
// last one drawn, every frame whole.
testing::AssertionResult shows_at_last(PtySession& session, const std::string& frame, milliseconds limit = PATIENCE) {
    if (!session.wait_until([&] { return last_frame(session.output()) == frame; }, limit))
        return testing::AssertionFailure() << "another screen was shown";
    const std::size_t shown = session.output().size();
    if (testing::AssertionResult ended = ends_on_esc(session); !ended) return ended;
    if (!frames_whole(session.output())) return testing::AssertionFailure() << "a frame was cut";
    if (session.output().find(FRAME_START, shown) != std::string::npos)
        return testing::AssertionFailure() << "another screen came after it";
    return testing::AssertionSuccess();
}

// Far more keys at once than the program holds (it stops reading the
// terminal while its queue is full): every key is taken, in order.
constexpr std::size_t FLOOD_BYTES = 256 * 1024;
constexpr milliseconds FLOOD_PATIENCE{600000};

// Keys of every length in turn, at least `bytes` of them; `keys` is their count.
std::string key_flood(std::size_t bytes, int& keys) {
    std::string flood;
    for (keys = 0; flood.size() < bytes; keys += BURST_KEYS) flood += key_burst(BURST_KEYS);
    return flood;
}

// Keys typed at once, every length in turn: each is taken in order, the
// screen after the last is the one shown.
struct TypedAtOnceCase {
    const char* name;
    std::size_t bytes;  // 0: one burst of BURST_KEYS
    milliseconds patience;
};

void PrintTo(const TypedAtOnceCase& c, std::ostream* out) { *out << c.name; }

class KeysTypedAtOnce : public testing::TestWithParam<TypedAtOnceCase> {};

TEST_P(KeysTypedAtOnce, GiveExactlyThatManySayingsInOrder) {
    int keys = BURST_KEYS;
    const std::string typed = GetParam().bytes == 0 ? key_burst(BURST_KEYS) : key_flood(GetParam().bytes, keys);
    std::optional<KnownRun> run = start_with_known_order(sixel_terminal(40, 15));
    ASSERT_TRUE(run) << "no run started and drew";
    PtySession& session = *run->session;
    Typist typist(*run);
    do {
        ASSERT_TRUE(typist.type_one());
        ASSERT_LT(typist.position(), MOST_TYPED_KEYS);
    } while (!typist.seen(run->order.at(typist.position() + keys)));
    const int last = typist.position() + keys;

    session.send(typed);
    EXPECT_TRUE(shows_at_last(session, typist.frame_of(run->order.at(last)), GetParam().patience))
        << "not the screen at " << last;
}

INSTANTIATE_TEST_SUITE_P(Load, KeysTypedAtOnce,
                         testing::Values(TypedAtOnceCase{"Burst", 0, BURST_PATIENCE},
                                         TypedAtOnceCase{"Flood", FLOOD_BYTES, FLOOD_PATIENCE}),
                         [](const testing::TestParamInfo<TypedAtOnceCase>& test) { return std::string(test.param.name); });

// An Esc at the end of a flood is not lost while the program holds keys back.
TEST(Load, AnEscAfterAFloodEndsTheProgramInItsTurn) {
    int keys = 0;
    const std::string flood = key_flood(FLOOD_BYTES, keys);
    PtySession session(sixel_terminal(40, 15));
    ASSERT_TRUE(session.wait_for_output(FRAME_END));
    const std::size_t before = session.output().size();
    session.send(flood + "\x1b");
    const auto status = session.wait_for_status(FLOOD_PATIENCE);
    ASSERT_TRUE(status && WIFEXITED(*status)) << "no exit after the flood's Esc";
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    ASSERT_TRUE(session.take_all_output());
    EXPECT_TRUE(restored(session, before));
}

TEST(Load, AHundredResizesEndWithThePictureForTheLastSize) {
    struct Size {
        int columns, rows;
    };
    constexpr Size first{80, 30};
    constexpr Size sizes[] = {{100, 40}, {60, 20}, {132, 43}, {40, 12}, {200, 60}, {81, 30}, {80, 31}, {20, 8}};
    constexpr int RESIZES = 100;
    PtySession session(sixel_terminal(first.columns, first.rows));
    ASSERT_TRUE(session.wait_for_output(FRAME_END));
    const std::string first_picture(placed_picture(last_frame(session.output())));
    ASSERT_FALSE(first_picture.empty());
    for (int i = 1; i <= RESIZES; ++i) {
        const Size size = i == RESIZES ? first : sizes[static_cast<std::size_t>(i) % std::size(sizes)];
        session.resize(size.columns, size.rows);
        session.signal(SIGWINCH);
        session.read_for(milliseconds(1));
    }
    // However many of them it drew (a busy machine may hand it all the
    // resizes at once), the program ends up idle, showing the first picture.
    ASSERT_TRUE(session.wait_until_idle());
    EXPECT_EQ(placed_picture(last_frame(session.output())), first_picture) << "not the picture for the last size";
    const std::size_t shown = session.output().size();
    EXPECT_TRUE(ends_on_esc(session));
    EXPECT_TRUE(frames_whole(session.output()));
    EXPECT_EQ(session.output().find(FRAME_START, shown), std::string::npos) << "another picture came after it";
}

TEST(Load, AReaderSlowerThanTheProgramLosesNothing) {
    constexpr int TYPED_FIRST = 30;
    // About 180 unread keys are expected before a screen seen comes up.
    constexpr int MOST_UNREAD_KEYS = 3000;
    std::optional<KnownRun> run = start_with_known_order(sixel_terminal(40, 15));
    ASSERT_TRUE(run) << "no run started and drew";
    PtySession& session = *run->session;
    Typist typist(*run);
    while (typist.position() <= TYPED_FIRST) ASSERT_TRUE(typist.type_one());

    int keys = session.stop_reading_until_stuck("a");
    ASSERT_GT(keys, 0) << "the program never had to wait for the terminal";
    // More keys, still unread, up to a screen seen before.
    for (; !typist.seen(run->order.at(typist.position() + keys)); ++keys) {
        ASSERT_LT(keys, MOST_UNREAD_KEYS);
        session.send("a");
    }
    const int last = typist.position() + keys;
    EXPECT_TRUE(shows_at_last(session, typist.frame_of(run->order.at(last)))) << "not the screen at " << last;
}

}  // namespace
}  // namespace e2e
