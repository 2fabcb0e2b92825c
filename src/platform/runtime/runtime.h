// The C runtime the program was written against, as the emulated PC offers
// it: console input, standard output, exit, the clock, the random generator
// and the heap. Which devices stand behind them is set with install_console().
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

// Reads one character from the console keyboard: blocks, no echo, no line
// editing, no Ctrl+C check. An extended key arrives as 0, then its scan code.
int getch();

// Writes the text and a newline to standard output.
void puts(const char* text);

// Ends the program with this exit status.
[[noreturn]] void exit(int status);

// The calendar time in seconds.
std::int32_t time();

// Seeds the random generator.
void srand(unsigned seed);

// The next draw of the random generator, 0 to 32767.
int rand();

// A block from the general heap, or null when the heap cannot supply it.
void* malloc(std::size_t size);

// Returns a block obtained from malloc to the heap; null is ignored.
void free(void* block);

}  // namespace pc
