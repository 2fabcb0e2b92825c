#include "current_directory.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "runtime.h"

namespace host {

namespace {
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
}  // namespace

std::int32_t read_current_directory_file(const char* name, std::span<std::uint8_t> buffer) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name, "rb"));
    if (!file) return errno == ENOENT || errno == ENOTDIR ? pc::FILE_NOT_FOUND : pc::FILE_UNREADABLE;
    const std::size_t total = std::fread(buffer.data(), 1, buffer.size(), file.get());
    if (std::ferror(file.get())) return pc::FILE_UNREADABLE;
    return static_cast<std::int32_t>(total);
}

}  // namespace host
