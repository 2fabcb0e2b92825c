/* One 64 KB segment for the whole program, as DOS loads a .COM file: the
   image from offset 100h (after the program segment prefix), then the
   uninitialised data, the heap and the stack. The .COM file is the image,
   copied out of the linked ELF file. HEAP_SIZE and STACK_SIZE come from the
   build. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(start)

SEGMENT_END = 0x10000;
/* The command line's tail in the program segment prefix. */
command_tail = 0x80;

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.start))
        *(.text .text.*)
    }
    .rodata : {
        *(.rodata .rodata.*)
    }
    .init_array : {
        init_array_begin = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
        KEEP(*(.init_array))
        init_array_end = .;
    }
    .data : {
        *(.data .data.*)
    }
    image_end = .;

    .bss (NOLOAD) : ALIGN(4) {
        bss_begin = .;
        *(.bss .bss.*)
        *(COMMON)
        . = ALIGN(4);
        bss_end = .;
    }
    heap_begin = bss_end;
    heap_end = heap_begin + HEAP_SIZE;
    stack_bottom = heap_end;
    stack_top = stack_bottom + STACK_SIZE;

    ASSERT(stack_top <= SEGMENT_END, "the program does not fit its 64 KB segment")

    /DISCARD/ : {
        *(.eh_frame .eh_frame_hdr .comment .note .note.* .fini_array .got .got.plt .interp)
    }
}
