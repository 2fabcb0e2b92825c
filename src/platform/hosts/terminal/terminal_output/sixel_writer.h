// The characters of a sixel image, band by band, whatever the image is read
// from: the image's start and colours, each band's black all across, and
// each ink colour's sixels over it, skipping black with repeat counts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "escape.h"
#include "picture.h"

namespace term {

// The background, palette index 0 (what a screen is cleared to), is black
// in colour register 0; with one ink colour, the ink is in register 1.
inline constexpr int BACKGROUND = 0;
inline constexpr int ONLY_INK = 1;

// Writes the image into memory kept from one image to the next, made room
// for a band at a time, then adds it to the frame: no check of room for
// each character, and one copy.
class SixelWriter {
public:
    // An image `width` x `height` of `registers` colour registers, whose
    // source column s fills image columns `first_column[s]` up to
    // `first_column[s + 1]`, onto the end of `out`, working in `room`.
    SixelWriter(int width, int height, int registers, const std::vector<int>& first_column, std::string& out,
                std::vector<char>& room);

    // The image's start: its size, then each register's colour.
    void start_image(const std::vector<pc::Rgb>& colours);

    // A band from image row `top`: its rows all across in register 0.
    void start_band(int top);

    // The sixels of register `reg` over the band: `bits` holds one per
    // source column, bit k for the band's row k; those before `span.begin`
    // are blank, and so are those from `span.end` on.
    void ink(int reg, const std::uint8_t* bits, RowExtent span);

    // The image added to the frame.
    void end_image();

private:
    // The selection of register `reg` unless it is selected, at `at`.
    char* select(char* at, int reg);

    const int width_;
    const int height_;
    const std::vector<int>& first_column_;
    const bool one_to_one_;  // each source column is one image column
    const std::size_t band_room_;  // the most a band takes
    // The repeat of the image's width that starts each band's black.
    std::array<char, 1 + LONGEST_NUMBER> black_run_{};
    std::size_t black_run_length_ = 0;
    std::string& out_;
    std::vector<char>& room_;
    char* at_ = nullptr;
    // Defining a colour register does not select it: the first band selects.
    int selected_ = -1;
};

}  // namespace term
