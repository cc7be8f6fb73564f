#include "storage/save_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "storage/lock_holder.hpp"

namespace dayvane {

namespace {

// Far more than any number of copies saving one file at once could make us retry: each retry
// means that another save has just replaced the file.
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

enum class Locking { Locked, Held, Unsupported };

Locking tryToLock(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Locking::Locked;
    if (errno == EWOULDBLOCK) return Locking::Held;
    if (errno != EINTR) return Locking::Unsupported;
  }
}

bool sleepFor(std::chrono::milliseconds moment) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(moment);
  const struct timespec length {
    static_cast<time_t>(seconds.count()), static_cast<long>((moment - seconds).count()) * 1000000L
  };
  ::nanosleep(&length, nullptr);  // a signal cuts it short: one try sooner
  return true;
}

// The pauses so far, counted as asked for: the wait is as long as its pauses, so a test that
// pauses without sleeping passes the bound at once.
class Waiting {
 public:
  explicit Waiting(const LockWait& wait) : wait_(wait) {}
  // False once the bound is reached or the pause gives up.
  bool pauseOnce() {
    if (waited_ >= wait_.bound) return false;
    const std::chrono::milliseconds step = std::min(LockWait::kStep, wait_.bound - waited_);
    waited_ += step;
    return wait_.pause ? wait_.pause(step) : sleepFor(step);
  }

 private:
  const LockWait& wait_;
  std::chrono::milliseconds waited_{0};
};

}  // namespace

FileResult<LockedFile> lockForSaving(const std::filesystem::path& path, const LockWait& wait) {
  Waiting waiting(wait);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Looked at before it is opened: opening a device can have effects of its own.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) return systemFailure(errno);
    if (!S_ISREG(named.st_mode)) return because(reasons::kNotARegularFile);

    LockedFile locked{openForSaving(path)};
    if (!locked.file.valid()) return systemFailure(errno);
    if (::fstat(locked.file.get(), &locked.info) != 0) return systemFailure(errno);
    if (!S_ISREG(locked.info.st_mode)) return because(reasons::kNotARegularFile);
    Locking locking = tryToLock(locked.file.get());
    while (locking == Locking::Held) {
      if (!waiting.pauseOnce()) return because(whoIsUsing(path.filename().string(), locked.info));
      locking = tryToLock(locked.file.get());
    }
    if (locking == Locking::Unsupported) return locked;  // no locks here: unlocked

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
