#include "storage/file_bytes.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "storage/file_descriptor.hpp"

namespace dayvane {

FileResult<std::string> readFileBytes(const std::filesystem::path& path) {
  // Looked at before it is opened: opening a device can have effects of its own.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return systemFailure(errno);
  if (!S_ISREG(info.st_mode)) return because(reasons::kNotARegularFile);

  // O_NONBLOCK: should a named pipe have taken the file's place since, opening it must not wait.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file.valid()) return systemFailure(errno);
  return readOpenFileBytes(file.get());
}

FileResult<std::string> readOpenFileBytes(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return systemFailure(errno);
  if (!S_ISREG(info.st_mode)) return because(reasons::kNotARegularFile);
  if (static_cast<std::uintmax_t>(info.st_size) > kFileSizeLimit) return because(reasons::kLargerThanLimit);

  // One byte more than the bound is enough to tell that a file that grew is too large. A file
  // the system sizes as it is read (/proc's) says 0: a page is a fair first guess for those.
  constexpr std::size_t kMost = kFileSizeLimit + 1;
  constexpr std::size_t kPage = 4096;
  const std::size_t expected = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : kPage;
  std::string bytes(std::min(expected, kMost), '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() == kMost) return because(reasons::kLargerThanLimit);
      bytes.resize(std::min(bytes.size() * 2, kMost));
    }
    const ssize_t count = ::pread(fd, bytes.data() + filled, bytes.size() - filled, static_cast<off_t>(filled));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return systemFailure(errno);
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace dayvane
