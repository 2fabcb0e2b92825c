// The PC's display adapter as a program reaches it: its I/O ports and its
// display memory. Everything above the platform reaches the card only
// through these functions and the video BIOS.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace pc {

// Reads a byte from an I/O port; unconnected ports read 0xFF.
std::uint8_t inportb(std::uint16_t port);

// Writes a byte to an I/O port; unconnected ports ignore it.
void outportb(std::uint16_t port, std::uint8_t value);

// Reads the byte of display memory at segment:offset, through the card's
// read logic (on EGA/VGA this loads the latches and returns the selected plane).
std::uint8_t peekb(std::uint16_t segment, std::uint16_t offset);

// Writes a byte of display memory at segment:offset through the card's write
// logic (on EGA/VGA: map mask, set/reset and bit mask).
void pokeb(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);

// Reads the byte at segment:offset and writes it back ORed with `value`, as
// the x86 OR instruction with a memory operand does: on EGA/VGA the read
// loads the latches before the write.
void orb(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);

// One byte of display memory a line draws on EGA/VGA: its offset, and the
// bits of it the line sets, which the graphics controller's bit mask picks.
struct MaskedByte {
    std::uint16_t offset;
    std::uint8_t bits;
};

// The bytes of one or more lines in one call, as a driver's inner loop
// writes them: for each in turn, its bits are written to I/O port
// `mask_port` (the graphics controller's data port, its index on the bit
// mask) unless the byte before wrote the same, then the byte at
// segment:offset is ORed with 0xFF as orb does. The same as those outportb
// and orb calls, one by one.
void or_masked_bytes(std::uint16_t mask_port, std::uint16_t segment, std::span<const MaskedByte> bytes);

// Writes the same byte to count consecutive bytes, as a string store would.
void fillb(std::uint16_t segment, std::uint16_t offset, std::uint8_t value, std::uint32_t count);

// Work put off until the card is next used: it runs once, before the next
// access to the card by anyone (a port, display memory, the video BIOS, a
// look at the screen, a new card), so everything happens in the order it was
// asked for. Drawing nobody sees before the screen is cleared need never be
// done: the one who put it off cancels it by passing nothing.
void defer_until_next_access(std::function<void()> work);

}  // namespace pc
