#include "core/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

namespace dayvane {

namespace {

namespace fs = std::filesystem;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { close(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closing can report a failed write-back, so its result counts.
  bool close() {
    if (fd_ < 0) return true;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return closed;
  }

 private:
  int fd_;
};

std::string withCrLfEnds(const std::vector<std::string>& lines) {
  std::string contents;
  for (const std::string& line : lines) {
    contents += line;
    contents += "\r\n";
  }
  return contents;
}

bool writeAll(int fd, const std::string& contents) {
  std::size_t written = 0;
  while (written < contents.size()) {
    const ssize_t count = ::write(fd, contents.data() + written, contents.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return true;
}

bool isWritable(const fs::path& file, const struct stat& info) {
  // access() grants everything to root, so the mode bits decide what "read-only" means.
  const bool anyWriteBit = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  return anyWriteBit && ::access(file.c_str(), W_OK) == 0;
}

// Only when no file can be created beside the target: the one way left to write it.
bool writeInPlace(const fs::path& target, const std::string& contents) {
  FileDescriptor file(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  return file.valid() && writeAll(file.get(), contents) && ::fsync(file.get()) == 0 &&
         file.close();
}

void syncDirectory(const fs::path& directory) {
  FileDescriptor handle(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.valid()) ::fsync(handle.get());
}

// The temporary file of a save beside `target`: "." + its name + "." + mkstemp's six characters.
std::string temporaryPrefix(const fs::path& target) { return "." + target.filename().string() + "."; }

// A save killed before its rename leaves its temporary file behind; the next save clears it.
void removeStaleTemporaries(const fs::path& target) {
  const std::string prefix = temporaryPrefix(target);
  std::error_code error;
  for (fs::directory_iterator entry(target.parent_path(), error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
        entry->is_regular_file(error)) {
      std::error_code ignored;
      fs::remove(entry->path(), ignored);
    }
  }
}

// The new file takes the old one's owner where we may give it (run as root on a user's file,
// it must stay the user's) and its permission bits.
bool takeOwnerAndMode(int fd, const struct stat& old) {
  if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(fd, old.st_uid, old.st_gid) != 0 &&
      ::geteuid() == 0)
    return false;
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

bool writeAndRename(FileDescriptor& temporary, const fs::path& temporaryPath,
                    const fs::path& target, const std::string& contents, const struct stat& old) {
  return writeAll(temporary.get(), contents) && takeOwnerAndMode(temporary.get(), old) &&
         ::fsync(temporary.get()) == 0 && temporary.close() &&
         ::rename(temporaryPath.c_str(), target.c_str()) == 0;
}

}  // namespace

std::optional<std::vector<std::string>> readLinesUntilEmpty(const fs::path& path,
                                                            std::size_t maxLines) {
  // Only a regular file: a named pipe would wait for a writer for ever, and a device such as
  // /dev/zero would fill the memory with one endless line.
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;

  std::vector<std::string> lines;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) break;
    if (lines.size() == maxLines) return std::nullopt;
    lines.push_back(std::move(line));
  }
  if (file.bad()) return std::nullopt;
  return lines;
}

bool replaceFileLines(const fs::path& path, const std::vector<std::string>& lines) {
  // canonical() follows a symbolic link to the file itself, and fails when nothing is there:
  // we never create data or settings files.
  std::error_code error;
  const fs::path target = fs::canonical(path, error);
  if (error) return false;

  struct stat info {};
  if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (!isWritable(target, info)) return false;

  const std::string contents = withCrLfEnds(lines);
  std::string pattern = target.parent_path() / temporaryPrefix(target);
  pattern += "XXXXXX";
  FileDescriptor temporary(::mkstemp(pattern.data()));
  if (!temporary.valid()) return writeInPlace(target, contents);

  const fs::path temporaryPath = pattern;
  if (!writeAndRename(temporary, temporaryPath, target, contents, info)) {
    temporary.close();
    ::unlink(temporaryPath.c_str());
    return false;
  }
  syncDirectory(target.parent_path());
  removeStaleTemporaries(target);
  return true;
}

}  // namespace dayvane
