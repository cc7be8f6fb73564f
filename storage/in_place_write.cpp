#include "storage/in_place_write.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "storage/file_bytes.hpp"

namespace dayvane {

int FileCalls::reserve(int fd, off_t length) { return ::posix_fallocate(fd, 0, length); }

int FileCalls::writeAt(int fd, std::string_view bytes, off_t offset, std::size_t& written) {
  written = 0;
  for (;;) {
    const ssize_t count = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    written = static_cast<std::size_t>(count);
    return 0;
  }
}

int FileCalls::truncate(int fd, off_t length) { return ::ftruncate(fd, length) == 0 ? 0 : errno; }

int FileCalls::sync(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

FileCalls& systemFileCalls() {
  static FileCalls calls;
  return calls;
}

namespace {

// Writes all of `bytes` at `offset`; `changedUpTo` follows every byte that reached the file.
int writeAll(FileCalls& calls, int fd, std::string_view bytes, std::size_t offset, std::size_t& changedUpTo) {
  while (!bytes.empty()) {
    std::size_t written = 0;
    const int error = calls.writeAt(fd, bytes, static_cast<off_t>(offset), written);
    offset += written;
    changedUpTo = std::max(changedUpTo, offset);
    if (error != 0) return error;
    if (written == 0) return EIO;
    bytes.remove_prefix(written);
  }
  return 0;
}

// Puts back the old bytes that were changed, and the old length. Bytes beyond what was
// changed are not written again: under a file-size limit they could not be.
int putBack(FileCalls& calls, int fd, std::string_view old, std::size_t changedUpTo) {
  std::size_t ignored = 0;
  if (const int error = writeAll(calls, fd, old.substr(0, std::min(changedUpTo, old.size())), 0, ignored)) {
    return error;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) return errno;
  if (static_cast<std::size_t>(info.st_size) != old.size()) {
    if (const int error = calls.truncate(fd, static_cast<off_t>(old.size()))) return error;
  }
  return calls.sync(fd);
}

bool reservingUnsupported(int error) { return error == EOPNOTSUPP || error == EINVAL || error == ENOSYS; }

}  // namespace

FileDone overwriteInPlace(int fd, std::string_view contents, FileCalls& calls) {
  const FileResult<std::string> old = readOpenFileBytes(fd);
  if (!old) return old.failure();

  std::size_t changedUpTo = 0;
  const auto failed = [&](int error) -> FileDone {
    FileFailure failure = systemFailure(error);
    if (putBack(calls, fd, *old, changedUpTo) != 0) failure.reason += ", and the old contents could not be put back";
    return failure;
  };

  // Reserving first makes a full disk fail here, before a byte is changed.
  if (!contents.empty()) {
    const int error = calls.reserve(fd, static_cast<off_t>(contents.size()));
    if (error != 0 && !reservingUnsupported(error)) return failed(error);
  }
  if (const int error = writeAll(calls, fd, contents, 0, changedUpTo)) return failed(error);
  if (contents.size() < old->size()) {
    if (const int error = calls.truncate(fd, static_cast<off_t>(contents.size()))) return failed(error);
    changedUpTo = old->size();  // the old end is gone and has to be written back on failure
  }
  if (const int error = calls.sync(fd)) return failed(error);
  return done();
}

}  // namespace dayvane
