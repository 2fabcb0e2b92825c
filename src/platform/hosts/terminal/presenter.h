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
// shows, the screen captured and the encoders' memory, kept for the next
// frame so that a frame in steady state allocates nothing new.
struct FrameState {
    bool stale = true;  // the screen may differ from the last frame
    term::FrameHistory history;
    pc::Screen screen;
    term::EncoderScratch scratch;
};

// Captures the screen and writes one frame, reading keys into `input` while
// the terminal is slow to take it. Gives up on the frame as soon as a key
// waits while the terminal takes no more, or when the terminal leaves our
// modes meanwhile (a stop or an ending signal); the next frame then closes
// what this one left open. Draws nothing when there is no memory for it.
void present_screen(int tty, const DetectedTerminal& detected, const term::Presentation& presentation, FrameState& frames,
                    KeyInput& input);

}  // namespace host
