/*
 * Checks base64 against known pairs for inputs of zero to six bytes, so all three padding lengths
 * occur.
 */
#include "base64.h"

#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace term {
namespace {

std::string encoded(std::string_view text) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return base64(bytes);
}

TEST(Base64, StandardVectors) {
    EXPECT_EQ(encoded(""), "");
    EXPECT_EQ(encoded("f"), "Zg==");
    EXPECT_EQ(encoded("fo"), "Zm8=");
    EXPECT_EQ(encoded("foo"), "Zm9v");
    EXPECT_EQ(encoded("foob"), "Zm9vYg==");
    EXPECT_EQ(encoded("fooba"), "Zm9vYmE=");
    EXPECT_EQ(encoded("foobar"), "Zm9vYmFy");
}

TEST(Base64, HighBitsUseTheLastSymbols) {
    // FF FE FB splits into the six-bit values 63, 63, 59 and 59, giving //77; the lone zero byte
    // gives AA and two padding signs.
    const std::vector<std::uint8_t> bytes{0xFF, 0xFE, 0xFB, 0x00};
    EXPECT_EQ(base64(bytes), "//77AA==");
}

}  // namespace
}  // namespace term
