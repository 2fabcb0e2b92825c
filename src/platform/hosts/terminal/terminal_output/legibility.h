// How legible a colour is on the black screen, and the least lighter colour
// of the same hue that is legible enough, for the character presentations.
// Contrast is WCAG's: (L + 0.05) / 0.05 against black, L the relative
// luminance of the sRGB colour.
#pragma once

#include "screen.h"

namespace term {

// The floors. Block characters light whole sub-cells, so a saying in them
// is large, solid lettering: WCAG's 3 : 1 for large text and graphics.
// Braille dots and terminal text are thin strokes: WCAG asks 4.5 : 1 of
// body text, but the lightest blue a 16-colour terminal has (#5555FF)
// reaches 4.1 : 1, and a blue saying must stay blue, so thin strokes get
// 4 : 1, the highest floor every hue reaches in every depth.
inline constexpr double SOLID_FLOOR = 3.0;
inline constexpr double THIN_FLOOR = 4.0;

// 1 (black) to 21 (white).
double contrast_on_black(pc::Rgb colour);

// `colour` itself where it reaches `floor`; otherwise the first colour that
// does on the way from it to white that keeps its hue: first scaled up until
// its brightest channel is full, then mixed with white.
pc::Rgb lifted(pc::Rgb colour, double floor);

// How far apart two colours' hues are in degrees (0-180); a grey is 180
// from any colour with a hue, 0 from another grey.
double hue_apart(pc::Rgb a, pc::Rgb b);

}  // namespace term
