// The start of the .COM program. DOS loads the image at offset 100h of one
// segment, with CS, DS, ES and SS all on it. The start-up checks that the
// processor is a 386 or later and that DOS gave it the whole 64 KB segment,
// puts the stack at its top, zeroes the uninitialised data, then
// start_program answers /? with the usage, or sets up the heap, runs the
// static constructors and the program, and exits with the program's status.
#include "command_tail.h"
#include "fault.h"
#include "heap_area.h"
#include "program.h"
#include "program_image.h"
#include "runtime.h"
#include "usage.h"

// First the processor: everything after the check is compiled for a 386, so
// the check and its refusal are 8086 code, with every operand size written
// out. The flags test: on an 8086 or 8088 (and an 80186) bits 12 to 15 of the
// flags always read as 1; on a 286 in real mode they always read as 0; a 386
// keeps what is written to some of them. An older processor ends the program
// at once with status 4.
//
// Then the memory: the word at offset 2 of the program segment prefix holds
// the segment just past the memory DOS gave the program; 1000h paragraphs
// make 64 KB. With less the program ends at once with status 8, DOS's code
// for too little memory.
asm(R"(
    # The flags as they read after AX is written to them, into AX; the
    # flags saved in CX are put back.
    .macro flags_kept_from_ax
    pushw %ax
    popfw
    pushfw
    popw %ax
    pushw %cx
    popfw
    .endm

    # Prints the $-ended line at `message` and ends the program with `status`.
    .macro refuse message, status
    movw $\message, %dx
    movb $0x09, %ah
    int $0x21
    movw $(0x4C00 + \status), %ax
    int $0x21
    .endm

    .pushsection .start, "ax"
    .globl start
start:
    cld
    pushfw
    popw %cx
    movw %cx, %ax
    andw $0x0FFF, %ax
    flags_kept_from_ax
    andw $0xF000, %ax
    cmpw $0xF000, %ax
    je 1f
    movw %cx, %ax
    orw $0xF000, %ax
    flags_kept_from_ax
    testw $0xF000, %ax
    jnz processor_checked
1:  refuse processor_too_old, 4
processor_checked:
    movw %cs, %ax
    movw 0x0002, %bx
    subw %ax, %bx
    cmpw $0x1000, %bx
    jb 2f
    movl $stack_top, %eax
    movzwl %ax, %esp
    movw $bss_begin, %di
    movw $bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb
    call start_program
2:  refuse not_enough_memory, 8
processor_too_old:
    .ascii "Needs a 386 or later processor\r\n$"
not_enough_memory:
    .ascii "Not enough memory\r\n$"
    .popsection
)");

namespace {

constexpr int STATUS_AFTER_USAGE = 0;

}  // namespace

extern "C" [[noreturn]] void start_program() {
    if (real_pc::asks_for_usage(command_tail)) {
        real_pc::print_usage();
        pc::exit(STATUS_AFTER_USAGE);
    }
    real_pc::start_program_heap();
    real_pc::remember_start_video_mode();
    for (auto* constructor = init_array_begin; constructor != init_array_end; ++constructor) (*constructor)();
    pc::exit(program_main());
}
