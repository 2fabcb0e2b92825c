// The Hercules card's graphics page, which its BIOS does not know: set
// through the card's own ports and its 6845.
#pragma once

// Shows graphics page 0, 720 x 348. The BIOS's own mode set (mode 7) puts the
// card and its 6845 back into text.
void enter_hercules_graphics();
