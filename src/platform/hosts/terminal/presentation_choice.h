// How frames are drawn on this terminal, from what it answered.
//
// Protocol: kitty graphics when the kitty graphics query was answered OK,
// else sixel when the device attributes list 4, else character blocks.
// Inside tmux, tmux's own answers decide first (a tmux that draws sixel
// itself); otherwise a pixel protocol of the terminal outside is used through
// tmux's passthrough only when that terminal answered the passthrough-wrapped
// queries; else blocks.
//
// Blocks: 24-bit colour when COLORTERM says truecolor or 24bit or the
// terminal is one known to show it (kitty, WezTerm, foot, iTerm2, contour,
// ghostty); else 256 colours when TERM or the terminal's name says so (or it
// is xterm, tmux or screen); else the 16 ANSI colours; the Hercules card is
// drawn in the terminal's own foreground. Half blocks by default; sextants
// only on terminals known to draw them themselves (kitty, WezTerm, foot) and
// quadrants on xterm.
#pragma once

#include "adapter_choice.h"
#include "detected_terminal.h"
#include "frame.h"
#include "machine.h"

namespace host {

// Inside tmux: TMUX is set, or the terminal names itself tmux.
bool inside_tmux(const TerminalFacts& facts, const term::TerminalCaps& own);

term::Presentation choose_presentation(const DetectedTerminal& detected, const TerminalFacts& facts, pc::AdapterKind adapter);

}  // namespace host
