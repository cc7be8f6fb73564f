#pragma once
// The bytes of a data or settings file, read whole but never more than a bound far above any
// real file (1000 records take 57 kB), so that nothing a user or another program puts there
// can fill the memory or freeze the start.
#include <cstddef>
#include <filesystem>
#include <string>

#include "storage/file_result.hpp"

namespace dayvane {

inline constexpr std::size_t kFileSizeLimit = std::size_t{16} * 1024 * 1024;

// Only a regular file is read: a named pipe would wait for a writer for ever, and a device
// such as /dev/zero never ends. Reasons: the system's (no such file, permission denied, ...),
// "not a regular file", or "larger than 16 MiB" (also when the file grows past it while read).
FileResult<std::string> readFileBytes(const std::filesystem::path& path);
// The same for a file already open for reading, from its first byte whatever its offset.
FileResult<std::string> readOpenFileBytes(int fd);

}  // namespace dayvane
