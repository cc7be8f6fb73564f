#include "core/save_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace dayvane {

namespace {

// Far more than any number of copies saving one file at once could make us wait for: each
// retry means that another save has just replaced the file.
constexpr int kAttempts = 1000;

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

FileDescriptor openForSaving(const std::filesystem::path& path) {
  // O_NONBLOCK: should a named pipe have taken the file's place, opening it must not wait.
  constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  FileDescriptor file(::open(path.c_str(), O_RDWR | kFlags));
  // A file its owner may write but not read is still saved by replacing it.
  if (!file.valid() && errno == EACCES) file = FileDescriptor(::open(path.c_str(), O_WRONLY | kFlags));
  return file;
}

int lockExclusively(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

}  // namespace

FileResult<LockedFile> lockForSaving(const std::filesystem::path& path) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Looked at before it is opened: opening a device can have effects of its own.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) return systemFailure(errno);
    if (!S_ISREG(named.st_mode)) return because(reasons::kNotARegularFile);

    LockedFile locked{openForSaving(path)};
    if (!locked.file.valid()) return systemFailure(errno);
    if (::fstat(locked.file.get(), &locked.info) != 0) return systemFailure(errno);
    if (!S_ISREG(locked.info.st_mode)) return because(reasons::kNotARegularFile);
    if (lockExclusively(locked.file.get()) != 0) return locked;  // no locks here: unlocked

    // While we waited, another save may have put a new file at the path (or removed it, which
    // the next look finds).
    if (::fstat(locked.file.get(), &locked.info) != 0) return systemFailure(errno);
    if (::stat(path.c_str(), &named) == 0 && sameFile(named, locked.info) && locked.info.st_nlink > 0) {
      return locked;
    }
  }
  return systemFailure(EAGAIN);
}

}  // namespace dayvane
