#pragma once
// The lock a save holds on the file it replaces, from before it compares the file with what the
// program last read until the new contents have taken its place. A second copy of the program
// saving the same file at the same moment waits for it, and then finds the first copy's file,
// not the one it read. The lock is on the file itself (flock): since a save by rename puts
// another file at the path, a copy that waited on the old file sees, once it holds the lock,
// that the path no longer names it, and takes the lock again on the file now there.
//
// Anyone who may read the file can hold the lock too (`flock events.dat sleep 600`), so a save
// never waits for it for ever: it tries without waiting (LOCK_NB), pauses a moment, tries again,
// and gives up when its pauses add up to the bound.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "storage/file_descriptor.hpp"
#include "storage/file_result.hpp"

namespace dayvane {

struct LockedFile {
  FileDescriptor file;  // open for reading and writing (writing only when it may not be read)
  struct stat info {};  // of the file locked
};

// How a save waits for a lock another program holds.
struct LockWait {
  static constexpr std::chrono::milliseconds kBound{2000};
  static constexpr std::chrono::milliseconds kStep{50};

  // The pauses between tries add up to at most this.
  std::chrono::milliseconds bound = kBound;
  // One pause of about the given length: the windows keep their event loop running meanwhile,
  // so that they repaint and a signal to end the program is handled. False gives up at once
  // (the program is ending). Without one, the save sleeps.
  std::function<bool(std::chrono::milliseconds)> pause;
};

// Opens the regular file at `path` and locks it exclusively, waiting for a save that holds it
// as `wait` says. Closing the descriptor releases the lock. Where the file system has no locks,
// the file is given back unlocked. Reasons: the system's (no such file, permission denied,
// ...), "not a regular file", and for a lock held past the bound "another program is using
// events.dat", or the holder by name where the system can tell for sure ("flock (pid 1234) is
// using events.dat").
FileResult<LockedFile> lockForSaving(const std::filesystem::path& path, const LockWait& wait = {});

}  // namespace dayvane
