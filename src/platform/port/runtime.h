// The C runtime and the DOS services the program was written against:
// console input, standard output, exit, the clock, the random generator, the
// heap and reading a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pc {

// Reads one character from the console keyboard: blocks, no echo, no line
// editing, no Ctrl+C check. An extended key arrives as 0, then its scan code.
int getch();

// Key codes made of the console's characters: a character 1 to 255, or
// EXTENDED_KEY plus the scan code of a key that arrives as 0 and then its
// scan code. Esc is the one key with a meaning.
inline constexpr std::uint16_t ESC_KEY = 27;
inline constexpr std::uint16_t EXTENDED_KEY = 0x100;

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

// What read_file gives instead of a size.
inline constexpr std::int32_t FILE_NOT_FOUND = -1;
inline constexpr std::int32_t FILE_UNREADABLE = -2;

// Reads the file `name` of the current directory into `buffer`, as DOS's
// open and read calls would: the number of bytes read (at most the buffer's
// size), FILE_NOT_FOUND when there is no such file, FILE_UNREADABLE when it
// cannot be read.
std::int32_t read_file(const char* name, std::span<std::uint8_t> buffer);

}  // namespace pc
