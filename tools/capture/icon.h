// A screen as a square icon: shrunk to the icon's width with its shape kept,
// centred on the screen's background (palette index 0).
#pragma once

#include "picture.h"
#include "screen.h"

// `screen` is wider than it is tall, as every adapter's screen is.
term::Picture icon_picture(const pc::Screen& screen, int size);
