// The command line as DOS hands it to a program: the tail after the
// program's name, at offset 80h of the program segment prefix, a count byte
// and then the characters, ended by a carriage return.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace real_pc {

inline constexpr std::size_t COMMAND_TAIL_BYTES = 128;

// True when one of the tail's words, parted by spaces or tabs, is /? (the
// one switch the programs know). Reads no further than the count, the
// carriage return or the end of the bytes, whichever comes first.
bool asks_for_usage(std::span<const std::uint8_t> tail);

}  // namespace real_pc
