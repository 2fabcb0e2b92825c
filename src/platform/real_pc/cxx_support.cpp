// What compiled C++ and the standard library's headers call on: the global
// new and delete on the program's heap, registration of static destructors,
// and the library's failure reports, which end the program.
#include <bits/functexcept.h>

#include <cstddef>
#include <new>

#include "fault.h"
#include "heap_area.h"

namespace {

constexpr const char* OUT_OF_MEMORY = "Out of memory";

void* allocate(std::size_t size) {
    void* block = real_pc::heap_allocate(real_pc::program_heap(), size);
    if (!block) real_pc::end_on_fault(OUT_OF_MEMORY);
    return block;
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void operator delete(void* block) noexcept { real_pc::heap_release(block); }
void operator delete(void* block, std::size_t) noexcept { real_pc::heap_release(block); }

extern "C" {

// Static objects hold nothing but memory, which DOS takes back when the
// program ends: their destructors need not run, so none is kept.
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }
void* __dso_handle = nullptr;

}  // extern "C"

namespace std {

void __throw_bad_alloc() { real_pc::end_on_fault(OUT_OF_MEMORY); }
void __throw_bad_array_new_length() { real_pc::end_on_fault(OUT_OF_MEMORY); }
void __throw_length_error(const char* what) { real_pc::end_on_fault(what); }
void __throw_logic_error(const char* what) { real_pc::end_on_fault(what); }

}  // namespace std
