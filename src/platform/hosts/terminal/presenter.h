// Shows the emulated screen on the terminal: the 4:3 picture as large as
// the terminal allows, centred, black around it, in the session's
// presentation (or as text where blocks would not read at the frame's
// size), each frame wrapped in synchronized output.
#pragma once

#include "frame.h"
#include "key_input.h"
#include "screen.h"
#include "detected_terminal.h"

namespace host {

// What the presenter keeps between frames: besides what the terminal
// shows, the screen captured (as pixels, or as the card's planes) and the
// encoders' memory, kept for the next frame so that a frame in steady
// state allocates nothing new.
struct FrameState {
    bool stale = true;  // the screen may differ from the last frame
    bool again_when_answered = false;  // drawn once more when the device attributes reply comes
    term::Terminal last_shape;  // of the last whole frame, kept through a stop; empty before the first
    term::FrameHistory history;
    pc::Screen screen;
    pc::Planes planes;
    term::EncoderScratch scratch;
};

// Captures the screen and writes one frame, reading keys into `input` while
// the terminal is slow to take it. Gives up on the frame as soon as a key
// waits while the terminal takes no more, or when the terminal leaves our
// modes meanwhile (a stop or an ending signal); the next frame then closes
// what this one left open. Draws nothing when there is no memory for it.
// A sixel frame on a terminal whose shape changed asks for the device attributes
// after it, to be drawn once more when the terminal has answered: mlterm,
// reading the first picture after its window changed size, shows the one
// before in its place, however long after the resize it comes, and shows
// correctly a picture read after that.
void present_screen(int tty, const DetectedTerminal& detected, const term::Presentation& presentation, FrameState& frames,
                    KeyInput& input);

}  // namespace host
