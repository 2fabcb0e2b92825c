// The graphics library: start-up with adapter detection, registration of
// drivers and stroked fonts held in the program, and the drawing and text
// operations the sayings display uses.
#pragma once

#include <cstdint>
#include <span>

// Driver numbers, as detection reports them.
inline constexpr int DETECT = 0;
inline constexpr int CGA = 1;
inline constexpr int MCGA = 2;
inline constexpr int EGA = 3;
inline constexpr int EGA64 = 4;
inline constexpr int EGAMONO = 5;
inline constexpr int IBM8514 = 6;
inline constexpr int HERCMONO = 7;
inline constexpr int ATT400 = 8;
inline constexpr int VGA = 9;
inline constexpr int PC3270 = 10;

// Error codes, always negative.
inline constexpr int GR_NOT_DETECTED = -2;
inline constexpr int GR_FILE_NOT_FOUND = -3;
inline constexpr int GR_INVALID_DRIVER = -4;
inline constexpr int GR_INVALID_MODE = -10;
inline constexpr int GR_INVALID_FONT = -13;
inline constexpr int GR_INVALID_FONT_NUM = -14;

// Fonts, directions and justification.
inline constexpr int DEFAULT_FONT = 0;
inline constexpr int TRIPLEX_FONT = 1;
inline constexpr int HORIZ_DIR = 0;
inline constexpr int LEFT_TEXT = 0;
inline constexpr int CENTER_TEXT = 1;
inline constexpr int RIGHT_TEXT = 2;
inline constexpr int BOTTOM_TEXT = 0;
inline constexpr int TOP_TEXT = 2;

// Registers a driver image held in the program; returns its driver number
// (0 or more) or a negative error code.
int registerfardriver(std::span<const std::uint8_t> image);

// Registers a stroked-font image held in the program; returns its font
// number or a negative error code.
int registerfarfont(std::span<const std::uint8_t> image);

// Detects the adapter when *driver is DETECT, loads its driver (registered,
// or a file in `path`, "" meaning the current directory) and enters
// graphics. Writes back the driver number and mode, or a negative error
// code into *driver with the display left unchanged.
void initgraph(int* driver, int* mode, const char* path);

// Detects the adapter as initgraph does with DETECT, without touching the
// display: writes its driver number, or a negative error code, and the mode
// detection chooses for it in a registered driver (0 when none serves it).
void detectgraph(int* driver, int* mode);

// The name of a mode of the running driver, NUL-terminated.
const char* getmodename(int mode);

// Clears the screen to colour 0.
void cleardevice();

// Chooses the font, direction and character size of text from now on.
void settextstyle(int font, int direction, int size);

// The width in pixels of the text in the current style.
int textwidth(const char* text);

// The largest column and row of the screen.
int getmaxx();
int getmaxy();

// Sets how outtextxy places text around its point.
void settextjustify(int horizontal, int vertical);

// Makes palette entry `entry` show the 6-bit colour value `colour`.
void setpalette(int entry, int colour);

// Sets the colour that lines and text are drawn in.
void setcolor(int colour);

// Draws the text at (x, y) in the current style, colour and justification.
void outtextxy(int x, int y, const char* text);

// Puts back the text mode that was in effect before initgraph; leaves the
// display untouched when graphics never started.
void restorecrtmode();
