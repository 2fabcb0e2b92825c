// The current directory's reader: a file's bytes up to the buffer's size,
// not found for a missing file, unreadable (at once) for anything but a
// regular file.
#include "current_directory.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime.h"

namespace {

// Gives each test a directory of its own holding one entry of each kind the reader must tell
// apart, and makes it the process's current directory, since the reader takes bare names.
class CurrentDirectory : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("sayings-current-directory-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "FOLDER.DRV");
        std::ofstream(dir_ / "SMALL.DRV", std::ios::binary) << "abcdef";
        std::filesystem::create_symlink(dir_ / "SMALL.DRV", dir_ / "LINKED.DRV");
        // Opening a FIFO to read normally waits for a writer, and none ever comes here; a reader
        // that does so hangs the test.
        ASSERT_EQ(::mkfifo((dir_ / "FIFO.DRV").c_str(), 0600), 0);
        // Reading the null device gives an immediate end of file, so without a check of the file
        // type it would pass for an empty file.
        std::filesystem::create_symlink("/dev/null", dir_ / "DEVICE.DRV");
        // A terminal of that name, as a link to /dev/tty would be.
        pty_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(pty_, 0);
        // The terminal's other end can be opened only after grantpt and unlockpt. The descriptor
        // stays open until TearDown so that the linked name remains valid.
        ASSERT_EQ(::grantpt(pty_), 0);
        ASSERT_EQ(::unlockpt(pty_), 0);
        std::filesystem::create_symlink(::ptsname(pty_), dir_ / "TTY.DRV");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        if (pty_ >= 0) ::close(pty_);
        // Leaves the directory before deleting it. remove_all deletes symbolic links without
        // following them, so the devices they name are untouched.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
    int pty_ = -1;
};

TEST_F(CurrentDirectory, ReadsAFileUpToTheBuffersSize) {
    std::array<std::uint8_t, 4> buffer{};
    // The result is the number of bytes stored, not the file's length: 4 of the 6 here, with no
    // error for the rest.
    EXPECT_EQ(host::read_current_directory_file("SMALL.DRV", buffer), 4);
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{'a', 'b', 'c', 'd'}));
    std::array<std::uint8_t, 16> large{};
    EXPECT_EQ(host::read_current_directory_file("SMALL.DRV", large), 6);
    EXPECT_EQ(host::read_current_directory_file("LINKED.DRV", large), 6);
}

TEST_F(CurrentDirectory, TellsAMissingFileFromAnUnreadableOrIrregularOne) {
    std::array<std::uint8_t, 4> buffer{};
    EXPECT_EQ(host::read_current_directory_file("NONE.DRV", buffer), pc::FILE_NOT_FOUND);
    // A path through a regular file fails with a different system error (ENOTDIR) from a missing
    // name (ENOENT), yet both must come out as not found.
    EXPECT_EQ(host::read_current_directory_file("SMALL.DRV/X", buffer), pc::FILE_NOT_FOUND);
    for (const char* other : {"FOLDER.DRV", "FIFO.DRV", "DEVICE.DRV", "TTY.DRV"})
        EXPECT_EQ(host::read_current_directory_file(other, buffer), pc::FILE_UNREADABLE) << other;
}

}  // namespace
