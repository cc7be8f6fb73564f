#pragma once
// The lock a save holds on the file it replaces, from before it compares the file with what the
// program last read until the new contents have taken its place. A second copy of the program
// saving the same file at the same moment waits for it, and then finds the first copy's file,
// not the one it read. The lock is on the file itself (flock): since a save by rename puts
// another file at the path, a copy that waited on the old file sees, once it holds the lock,
// that the path no longer names it, and takes the lock again on the file now there.
#include <sys/stat.h>

#include <filesystem>

#include "core/file_descriptor.hpp"
#include "core/file_result.hpp"

namespace dayvane {

struct LockedFile {
  FileDescriptor file;  // open for reading and writing (writing only when it may not be read)
  struct stat info {};  // of the file locked
};

// Opens the regular file at `path` and locks it exclusively, waiting for any save that holds it.
// Closing the descriptor releases the lock. Where the file system has no locks, the file is
// given back unlocked. Reasons: the system's (no such file, permission denied, ...), "not a
// regular file".
FileResult<LockedFile> lockForSaving(const std::filesystem::path& path);

}  // namespace dayvane
