// How frames are drawn on this terminal, from what it answered.
//
// Protocol: kitty graphics when the kitty graphics query was answered OK,
// else sixel when the device attributes list 4, else character blocks.
// Inside tmux, tmux's own answers decide first (a tmux that draws sixel
// itself); otherwise a pixel protocol of the terminal outside is used through
// tmux's passthrough only when that terminal answered the passthrough-wrapped
// queries; else blocks. Inside GNU screen, blocks: screen passes no pixels
// on (multiplexer.h).
//
// Text, in place of blocks, when the terminal cannot show the block
// characters: the locale is not UTF-8, or TERM names a terminal whose fonts
// lack them (the Linux console, DEC's vt terminals, BSD consoles, PC ANSI
// terminals, sun) or says nothing (unset, dumb). Where blocks can be shown,
// each frame is still shown as text when its lines would come out too small
// in blocks to read (blocks_legible), so a resize chooses again.
//
// Sixel images are kept within the largest size the terminal answered.
// NO_COLOR makes the presentation colourless.
//
// Blocks: 24-bit colour when COLORTERM says truecolor or 24bit or the
// terminal is one known to show it (kitty, WezTerm, foot, iTerm2, contour,
// ghostty); else 256 colours when TERM or the terminal's name says so (or it
// is xterm, tmux or screen); else the 16 ANSI colours; the Hercules card is
// drawn in the terminal's own foreground. The characters: glyph_choice.h.
#pragma once

#include "adapter_choice.h"
#include "detected_terminal.h"
#include "frame.h"
#include "machine.h"
#include "placement.h"
#include "screen.h"

namespace host {

// Inside tmux: TMUX is set and no screen inside it, or outside any known
// multiplexer the terminal names itself tmux.
bool inside_tmux(const TerminalFacts& facts, const term::TerminalCaps& own);

term::Presentation choose_presentation(const DetectedTerminal& detected, const TerminalFacts& facts, pc::AdapterKind adapter);

// Whether the terminal's fonts can be counted on for the block characters.
bool shows_blocks(const TerminalFacts& facts);

// Blocks read when every line of text on the screen comes out at least this
// many sub-cell rows tall from cap line to descender: its capitals are then
// about 8 sub-cells tall, the least that keeps stroked letters apart.
inline constexpr int LEGIBLE_LINE_SUB_ROWS = 10;
// Braille's dots fill about a quarter of their sub-cells, so its lines need
// more rows: in xterm, lines 11.6 dots tall read 84-96 % of their words, 12.9
// dots tall 94-100 %.
inline constexpr int LEGIBLE_BRAILLE_LINE_SUB_ROWS = 12;

bool blocks_legible(const pc::Screen& screen, const term::Terminal& terminal, term::GlyphSet glyphs);

// The presentation of one frame: text in place of blocks that would not read.
term::Presentation presentation_for_frame(const term::Presentation& chosen, const pc::Screen& screen,
                                          const term::Terminal& terminal);

}  // namespace host
