#pragma once
// The save of last resort: when no file can be created beside the target (its folder is not
// writable, the file is), the new contents are written over the old ones. Any failure on the
// way (a full disk, a file-size limit, a failed flush) puts the old contents and length back
// before it is reported, so a failed save leaves the file byte for byte as it was. A kill or
// a power cut in the middle cannot be undone: the file may then hold the beginning of the new
// contents and the end of the old ones.
#include <sys/types.h>

#include <cstddef>
#include <string_view>

#include "storage/file_result.hpp"

namespace dayvane {

// The calls an in-place write makes on its file, so that tests can make them fail as a full
// disk or a failing device would. Each gives 0 or the errno value.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual int reserve(int fd, off_t length);  // posix_fallocate(fd, 0, length)
  // pwrite: `written` may be less than the bytes given.
  virtual int writeAt(int fd, std::string_view bytes, off_t offset, std::size_t& written);
  virtual int truncate(int fd, off_t length);
  virtual int sync(int fd);
};

FileCalls& systemFileCalls();

// Replaces what the open regular file `fd` (read and write) holds with `contents`: reserve
// the space, write, cut to the new length, flush. Fails with "larger than 16 MiB" when the
// old contents are too large to keep a copy of for putting back.
FileDone overwriteInPlace(int fd, std::string_view contents, FileCalls& calls = systemFileCalls());

}  // namespace dayvane
