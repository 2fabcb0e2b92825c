// The driver file sayings7 looks for on a terminal without colour
// (HERC.DRV): one that is not a regular file is read at once as no driver,
// so the program refuses as it does without one, neither blocking nor
// reading the terminal; a crafted one that leaves the card in text mode
// still lets Esc end the program.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "driver_files.h"
#include "session_checks.h"

namespace e2e {
namespace {

struct OddFile {
    const char* name;
    void (*make)(const std::filesystem::path& path);
};

void PrintTo(const OddFile& file, std::ostream* out) { *out << file.name; }

const OddFile ODD_FILES[] = {
    {"fifo", [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    {"terminal", [](const std::filesystem::path& path) { std::filesystem::create_symlink("/dev/tty", path); }},
};

// sayings7 on a terminal without colour, in a directory of its own.
class DriverDirectory {
public:
    explicit DriverDirectory(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("sayings-driver-" + std::to_string(::getpid()) + "-" + name)) {
        std::filesystem::create_directories(path_);
    }
    ~DriverDirectory() { std::filesystem::remove_all(path_); }
    std::filesystem::path driver() const { return path_ / "HERC.DRV"; }
    PtySetup sayings7() const {
        PtySetup setup = setup_for(Persona::attributes_only, SAYINGS7);
        setup.environment = {"TERM=xterm-mono", "LANG=C.UTF-8"};
        setup.directory = path_.string();
        return setup;
    }

private:
    std::filesystem::path path_;
};

class OddDriverFile : public testing::TestWithParam<OddFile> {};

TEST_P(OddDriverFile, IsNoDriverSoSayings7RefusesAtOnce) {
    const DriverDirectory directory(GetParam().name);
    GetParam().make(directory.driver());
    PtySession session(directory.sayings7());
    const auto status = session.wait_for_status();
    ASSERT_TRUE(status) << "still running";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 255);
    EXPECT_EQ(session.standard_output(), VIDEO7_REFUSAL);
    EXPECT_TRUE(same_modes(session.modes(), session.initial_modes()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddDriverFile, testing::ValuesIn(ODD_FILES),
                         [](const testing::TestParamInfo<OddFile>& file) { return std::string(file.param.name); });

// The card never leaves text mode, yet the keys are read raw, so Esc ends
// the program at once and the terminal gets its modes back.
TEST(TextModeDriver, StillEndsOnEsc) {
    const DriverDirectory directory("text-mode");
    const auto image = text_mode_herc_driver_image();
    std::ofstream(directory.driver(), std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    PtySession session(directory.sayings7());
    ASSERT_TRUE(session.wait_until([&] { return raw_modes(session.modes()); })) << "the key is read in cooked mode";
    session.send("\x1b");
    const auto status = session.wait_for_status();
    ASSERT_TRUE(status) << "still running after Esc";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(same_modes(session.modes(), session.initial_modes()));
}

}  // namespace
}  // namespace e2e
