// Files through DOS's handle calls, for the runtime's file service.
#include "dos.h"
#include "runtime.h"

namespace pc {

namespace {

// DOS reads at most 65535 bytes a call.
constexpr std::size_t LONGEST_READ = 0xFFFF;

}  // namespace

std::int32_t read_file(const char* name, std::span<std::uint8_t> buffer) {
    const real_pc::DosOpen file = real_pc::dos_open_for_reading(name);
    if (file.error == real_pc::DOS_FILE_NOT_FOUND || file.error == real_pc::DOS_PATH_NOT_FOUND) return FILE_NOT_FOUND;
    if (file.error != 0) return FILE_UNREADABLE;
    std::size_t total = 0;
    while (total < buffer.size()) {
        const std::size_t wanted = buffer.size() - total < LONGEST_READ ? buffer.size() - total : LONGEST_READ;
        const std::int32_t got = real_pc::dos_read(file.handle, buffer.subspan(total, wanted));
        if (got < 0) {
            real_pc::dos_close(file.handle);
            return FILE_UNREADABLE;
        }
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
    }
    real_pc::dos_close(file.handle);
    return static_cast<std::int32_t>(total);
}

}  // namespace pc
