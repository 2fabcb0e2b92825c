# Builds the programs for MS-DOS on the real PC: g++ makes 16-bit real-mode
# code (for a 386 or later) that runs freestanding, on our own small runtime,
# one .COM file per program.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_CXX_FLAGS_INIT
    "-m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti -fno-pic -fno-threadsafe-statics \
-fno-asynchronous-unwind-tables -fno-stack-protector -mpreferred-stack-boundary=2 -ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m16 -nostdlib -static -no-pie -Wl,--gc-sections -Wl,--build-id=none -Wl,--no-warn-rwx-segments")

set(SAYINGS_PLATFORM real_pc CACHE STRING "The platform the programs are built for" FORCE)
