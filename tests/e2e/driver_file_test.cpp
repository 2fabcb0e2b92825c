// A driver file the program looks for (HERC.DRV, for sayings7 on a terminal
// without colour) that is not a regular file: read at once as no driver, so
// the program refuses as it does without one, neither blocking nor reading
// the terminal.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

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

class OddDriverFile : public testing::TestWithParam<OddFile> {
protected:
    void SetUp() override {
        directory_ = std::filesystem::temp_directory_path() /
                     ("sayings-driver-" + std::to_string(::getpid()) + "-" + GetParam().name);
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }
    std::filesystem::path directory_;
};

TEST_P(OddDriverFile, IsNoDriverSoSayings7RefusesAtOnce) {
    GetParam().make(directory_ / "HERC.DRV");
    PtySetup setup = setup_for(Persona::attributes_only, SAYINGS7);
    setup.environment = {"TERM=xterm-mono", "LANG=C.UTF-8"};
    setup.directory = directory_.string();
    PtySession session(setup);
    const auto status = session.wait_for_status();
    ASSERT_TRUE(status) << "still running";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 255);
    EXPECT_EQ(session.standard_output(), VIDEO7_REFUSAL);
    EXPECT_TRUE(same_modes(session.modes(), session.initial_modes()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddDriverFile, testing::ValuesIn(ODD_FILES),
                         [](const testing::TestParamInfo<OddFile>& file) { return std::string(file.param.name); });

}  // namespace
}  // namespace e2e
