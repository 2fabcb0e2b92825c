// The display adapter of the real PC: its I/O ports with IN and OUT, its
// memory through the FS segment register (ES for string stores), loaded for
// each access. DS, ES and SS stay on the program's own segment throughout,
// as the compiled code expects.
#include "adapter.h"

namespace pc {

namespace {

// A string store counts in CX: more than this goes in parts.
constexpr std::uint32_t LONGEST_STORE = 0x8000;

std::uint32_t offset_register(std::uint16_t offset) { return offset; }

}  // namespace

std::uint8_t inportb(std::uint16_t port) {
    std::uint8_t value;
    asm volatile("inb %w1, %b0" : "=a"(value) : "Nd"(port));
    return value;
}

void outportb(std::uint16_t port, std::uint8_t value) { asm volatile("outb %b0, %w1" : : "a"(value), "Nd"(port)); }

std::uint8_t peekb(std::uint16_t segment, std::uint16_t offset) {
    std::uint8_t value;
    asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %b0" : "=q"(value) : "r"(segment), "r"(offset_register(offset)));
    return value;
}

void pokeb(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    asm volatile("movw %w0, %%fs\n\tmovb %b2, %%fs:(%1)" : : "r"(segment), "r"(offset_register(offset)), "q"(value));
}

// One OR instruction with a memory operand: it reads the byte (on EGA/VGA,
// loading the latches) and writes it back.
void orb(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    asm volatile("movw %w0, %%fs\n\torb %b2, %%fs:(%1)" : : "r"(segment), "r"(offset_register(offset)), "q"(value));
}

// The loop a driver would write, two bytes a turn: FS loaded once, AH
// holding the bits last sent, so the port is written only when they change.
void or_masked_bytes(std::uint16_t mask_port, std::uint16_t segment, std::span<const MaskedByte> bytes) {
    static_assert(sizeof(MaskedByte) == 4);
    if (bytes.empty()) return;
    const MaskedByte* at = bytes.data();
    const MaskedByte* const end = at + bytes.size();
    std::uint32_t ax = static_cast<std::uint32_t>(static_cast<std::uint8_t>(~at->bits)) << 8;
    const std::uint8_t odd = bytes.size() % 2;
    asm volatile("movw %w[segment], %%fs\n\t"
                 "testb $1, %[odd]\n\t"
                 "jz 1f\n\t"
                 "subl $4, %[at]\n\t"
                 "jmp 3f\n"
                 "1:\tmovzwl (%[at]), %%ebx\n\t"
                 "movb 2(%[at]), %%al\n\t"
                 "cmpb %%al, %%ah\n\t"
                 "je 2f\n\t"
                 "movb %%al, %%ah\n\t"
                 "outb %%al, %%dx\n"
                 "2:\torb $0xFF, %%fs:(%%ebx)\n"
                 "3:\tmovzwl 4(%[at]), %%ebx\n\t"
                 "movb 6(%[at]), %%al\n\t"
                 "cmpb %%al, %%ah\n\t"
                 "je 4f\n\t"
                 "movb %%al, %%ah\n\t"
                 "outb %%al, %%dx\n"
                 "4:\torb $0xFF, %%fs:(%%ebx)\n\t"
                 "addl $8, %[at]\n\t"
                 "cmpl %[end], %[at]\n\t"
                 "jb 1b"
                 : [at] "+r"(at), "+a"(ax)
                 : [end] "r"(end), [segment] "r"(segment), "d"(mask_port), [odd] "m"(odd)
                 : "ebx", "memory", "cc");
}

// Four bytes a store where it can: a string store's repeats are what
// take the time, and the card takes a double word as its four bytes.
void fillb(std::uint16_t segment, std::uint16_t offset, std::uint8_t value, std::uint32_t count) {
    while (count > 0) {
        const std::uint32_t part = count < LONGEST_STORE ? count : LONGEST_STORE;
        std::uint32_t di = offset, words = part / 4, bytes = part % 4;
        asm volatile("pushw %%es\n\tmovw %w4, %%es\n\tmovl %%ecx, %%edx\n\tmovl %3, %%ecx\n\trep stosl\n\tmovl %%edx, %%ecx\n\trep stosb\n\tpopw %%es"
                     : "+D"(di), "+c"(bytes)
                     : "a"(value * 0x01010101u), "r"(words), "r"(segment)
                     : "edx", "memory");
        offset = static_cast<std::uint16_t>(offset + part);
        count -= part;
    }
}

// Nothing is put off on the real PC: the work is done now.
void defer_until_next_access(std::function<void()> work) {
    if (work) work();
}

}  // namespace pc
