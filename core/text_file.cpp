#include "core/text_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <system_error>

#include "core/file_bytes.hpp"
#include "core/file_descriptor.hpp"
#include "core/in_place_write.hpp"
#include "core/line_ends.hpp"
#include "core/temporary_file.hpp"
#include "core/utf8.hpp"

namespace dayvane {

namespace {

namespace fs = std::filesystem;

std::string_view withoutByteOrderMark(std::string_view bytes) {
  return bytes.starts_with(kUtf8ByteOrderMark) ? bytes.substr(kUtf8ByteOrderMark.size()) : bytes;
}

std::string withCrLfEnds(const std::vector<std::string>& lines) {
  std::string contents;
  for (const std::string& line : lines) {
    contents += line;
    contents += "\r\n";
  }
  return contents;
}

// The file's first empty line and everything after it, as they stand.
FileResult<std::string> restAfterTheLines(const fs::path& file) {
  const FileResult<std::string> bytes = readFileBytes(file);
  if (!bytes) return bytes.failure();
  const std::string_view text = withoutByteOrderMark(*bytes);
  const LinesBeforeEmptyLine split = splitBeforeEmptyLine(text, std::numeric_limits<std::size_t>::max());
  return std::string(text.substr(split.restAt));
}

int writeAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t count = ::write(fd, contents.data(), contents.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) return EIO;
    contents.remove_prefix(static_cast<std::size_t>(count));
  }
  return 0;
}

bool isWritable(const fs::path& file, const struct stat& info) {
  // access() grants everything to root, so the mode bits decide what "read-only" means.
  const bool anyWriteBit = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  return anyWriteBit && ::access(file.c_str(), W_OK) == 0;
}

// The errors that mean no file can be made in the folder, while the file itself may be written.
bool nothingCanBeCreatedBeside(int error) { return error == EACCES || error == EPERM || error == EROFS; }

void syncDirectory(const fs::path& directory) {
  FileDescriptor handle(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.valid()) ::fsync(handle.get());
}

// The new file takes the old one's owner where we may give it (run as root on a user's file,
// it must stay the user's) and its permission bits.
int takeOwnerAndMode(int fd, const struct stat& old) {
  if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(fd, old.st_uid, old.st_gid) != 0 &&
      ::geteuid() == 0) {
    return errno;
  }
  return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

int writeAndReplace(TemporaryFile& temporary, const fs::path& target, std::string_view contents,
                    const struct stat& old) {
  if (const int error = writeAll(temporary.fd(), contents)) return error;
  if (const int error = takeOwnerAndMode(temporary.fd(), old)) return error;
  if (::fsync(temporary.fd()) != 0) return errno;
  return temporary.replace(target);
}

FileDone writeInPlace(const fs::path& target, std::string_view contents) {
  FileDescriptor file(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file.valid()) return systemFailure(errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return systemFailure(errno);
  if (!S_ISREG(info.st_mode)) return because(reasons::kNotARegularFile);
  // Two copies of the program saving in place take turns.
  ::flock(file.get(), LOCK_EX);
  FileDone written = overwriteInPlace(file.get(), contents);
  if (!written) return written;
  if (!file.close()) return systemFailure(errno);
  return done();
}

}  // namespace

FileResult<TextLines> readTextLines(const fs::path& path, std::size_t maxLines, std::string_view tooManyLines) {
  const FileResult<std::string> bytes = readFileBytes(path);
  if (!bytes) return bytes.failure();
  LinesBeforeEmptyLine split = splitBeforeEmptyLine(withoutByteOrderMark(*bytes), maxLines);
  if (split.moreThanMaximum) return because(tooManyLines);

  TextLines read{std::move(split.lines), stampOf(*bytes)};
  const bool byteOrderMark = std::string_view(*bytes).starts_with(kUtf8ByteOrderMark);
  if (byteOrderMark || readsAsUtf8(read.lines)) {
    for (std::string& line : read.lines) line = utf8ToCp1252(line);
  }
  return read;
}

FileResult<FileStamp> writeTextLines(const fs::path& path, const std::vector<std::string>& lines,
                                     AfterEmptyLine afterEmptyLine) {
  // canonical() follows a symbolic link to the file itself, and fails when nothing is there:
  // we never create data or settings files.
  std::error_code error;
  const fs::path target = fs::canonical(path, error);
  if (error) return systemFailure(error.value());

  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return systemFailure(errno);
  if (!S_ISREG(info.st_mode)) return because(reasons::kNotARegularFile);
  if (!isWritable(target, info)) return systemFailure(EACCES);

  std::string contents = withCrLfEnds(lines);
  if (afterEmptyLine == AfterEmptyLine::Keep) {
    const FileResult<std::string> rest = restAfterTheLines(target);
    if (!rest) return rest.failure();
    contents += *rest;
  }
  // Whatever is written must read back.
  if (contents.size() > kFileSizeLimit) return because(reasons::kLargerThanLimit);

  TemporaryFile temporary = TemporaryFile::createBeside(target);
  if (!temporary.created()) {
    if (!nothingCanBeCreatedBeside(temporary.error())) return systemFailure(temporary.error());
    const FileDone written = writeInPlace(target, contents);
    if (!written) return written.failure();
    return stampOf(contents);
  }
  if (const int failed = writeAndReplace(temporary, target, contents, info)) return systemFailure(failed);
  syncDirectory(target.parent_path());
  removeAbandonedTemporaries(target);
  return stampOf(contents);
}

}  // namespace dayvane
