// The current directory's reader: a file's bytes up to the buffer's size,
// not found for a missing file, unreadable for a directory.
#include "current_directory.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "runtime.h"

namespace {

class CurrentDirectory : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("sayings-current-directory-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "FOLDER.DRV");
        std::ofstream(dir_ / "SMALL.DRV", std::ios::binary) << "abcdef";
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

TEST_F(CurrentDirectory, ReadsAFileUpToTheBuffersSize) {
    std::array<std::uint8_t, 4> buffer{};
    EXPECT_EQ(host::read_current_directory_file("SMALL.DRV", buffer), 4);
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{'a', 'b', 'c', 'd'}));
    std::array<std::uint8_t, 16> large{};
    EXPECT_EQ(host::read_current_directory_file("SMALL.DRV", large), 6);
}

TEST_F(CurrentDirectory, TellsAMissingFileFromAnUnreadableOne) {
    std::array<std::uint8_t, 4> buffer{};
    EXPECT_EQ(host::read_current_directory_file("NONE.DRV", buffer), pc::FILE_NOT_FOUND);
    EXPECT_EQ(host::read_current_directory_file("SMALL.DRV/X", buffer), pc::FILE_NOT_FOUND);
    EXPECT_EQ(host::read_current_directory_file("FOLDER.DRV", buffer), pc::FILE_UNREADABLE);
}

}  // namespace
