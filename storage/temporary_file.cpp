#include "storage/temporary_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

namespace dayvane {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMarker = ".dayvane-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kRandomLength = 6;
constexpr int kAttempts = 100;

// The folder the target lies in, where its temporary files go: "." for a bare name.
fs::path folderOf(const fs::path& target) {
  return target.parent_path().empty() ? fs::path(".") : target.parent_path();
}

std::string namePrefix(const fs::path& target) {
  return "." + target.filename().string() + std::string(kMarker);
}

std::string randomLetters() {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 generator{std::random_device{}() ^ static_cast<unsigned>(::getpid())};
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::string letters;
  for (std::size_t i = 0; i < kRandomLength; ++i) letters += kAlphabet[pick(generator)];
  return letters;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `fd` is still the file named `path`: a clean-up may have removed the name between
// its creation and our lock.
bool stillNamed(int fd, const fs::path& path) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && held.st_nlink > 0 && ::lstat(path.c_str(), &named) == 0 &&
         sameFile(held, named);
}

bool unnamedFilesCanBeLinked() {
  // Linking an unnamed file needs /proc (or a privilege an ordinary user lacks).
  return ::access("/proc/self/fd", X_OK) == 0;
}

bool unnamedFilesUnsupported(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT;
}

}  // namespace

TemporaryFile TemporaryFile::createBeside(const fs::path& target, mode_t permissions) {
  if (unnamedFilesCanBeLinked()) {
    TemporaryFile unnamed = createBeside(target, Kind::Unnamed, permissions);
    if (unnamed.created() || !unnamedFilesUnsupported(unnamed.error())) return unnamed;
  }
  return createBeside(target, Kind::Named, permissions);
}

TemporaryFile TemporaryFile::createBeside(const fs::path& target, Kind kind, mode_t permissions) {
  const fs::path directory = folderOf(target);
  if (kind == Kind::Unnamed) {
    FileDescriptor file(::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, permissions));
    if (!file.valid()) return TemporaryFile({}, {}, errno);
    ::flock(file.get(), LOCK_EX);  // nobody else can see it yet; the lock matters once it is named
    return TemporaryFile(std::move(file), {}, 0);
  }
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // As mkostemps, but with the permissions asked for (the umask applies).
    const fs::path name = directory / (namePrefix(target) + randomLetters() + std::string(kSuffix));
    FileDescriptor file(::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions));
    if (!file.valid() && errno == EEXIST) continue;
    if (!file.valid()) return TemporaryFile({}, {}, errno);
    // A clean-up that found the name first holds the lock, or has already removed the name.
    // Where the file system has no locks at all, the clean-up cannot take one either and
    // removes nothing, so the file is ours unlocked.
    const bool locked = ::flock(file.get(), LOCK_EX | LOCK_NB) == 0;
    if ((locked || errno != EWOULDBLOCK) && stillNamed(file.get(), name)) {
      return TemporaryFile(std::move(file), name, 0);
    }
  }
  return TemporaryFile({}, {}, EAGAIN);
}

TemporaryFile::~TemporaryFile() {
  if (file_.valid() && !path_.empty()) ::unlink(path_.c_str());
}

int TemporaryFile::replace(const fs::path& target) {
  if (path_.empty()) {
    // An unnamed file gets a name of its own first: linkat cannot replace an existing file.
    const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
    const fs::path directory = folderOf(target);
    for (int attempt = 0; path_.empty(); ++attempt) {
      const fs::path name = directory / (namePrefix(target) + randomLetters() + std::string(kSuffix));
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        path_ = name;
      } else if (errno != EEXIST || attempt == kAttempts) {
        return errno;
      }
    }
  }
  if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
  path_.clear();
  file_.close();
  return 0;
}

int TemporaryFile::placeAsNew(const fs::path& target) {
  if (path_.empty()) {
    // linkat never replaces a file: an unnamed file takes the target's name, or nothing.
    const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
  } else if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    // File systems without RENAME_NOREPLACE: a second name, which is never made over a file,
    // then the temporary one goes.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::link(path_.c_str(), target.c_str()) != 0) return errno;
    ::unlink(path_.c_str());
  }
  path_.clear();
  file_.close();
  return 0;
}

bool isTemporaryNameOf(std::string_view name, const fs::path& target) {
  const std::string prefix = namePrefix(target);
  if (name.size() != prefix.size() + kRandomLength + kSuffix.size()) return false;
  if (!name.starts_with(prefix) || !name.ends_with(kSuffix)) return false;
  const std::string_view letters = name.substr(prefix.size(), kRandomLength);
  return std::all_of(letters.begin(), letters.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

void removeAbandonedTemporaries(const fs::path& target) {
  const fs::path directory = folderOf(target);
  std::error_code error;
  for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error)) {
    if (!isTemporaryNameOf(entry->path().filename().string(), target)) continue;
    const fs::path path = entry->path();
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat held {};
    if (!file.valid() || ::fstat(file.get(), &held) != 0 || !S_ISREG(held.st_mode)) continue;
    // A save at work holds its lock; and the name must still be the file we locked.
    if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0 && stillNamed(file.get(), path)) ::unlink(path.c_str());
  }
}

}  // namespace dayvane
