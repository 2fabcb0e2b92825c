// Which character cells a terminal can show the picture in: sextants,
// braille, quadrants or half blocks. No query tells whether a terminal's font
// has a character, so this is decided from what is known of the terminal (its
// name as it answers XTVERSION, else TERM) by the table in glyph_choice.cpp,
// and a terminal not in it gets half blocks, which the most fonts have.
#pragma once

#include <string_view>

#include "glyphs.h"

namespace host {

term::GlyphSet glyph_set_for(std::string_view name, std::string_view term);

}  // namespace host
