#pragma once
// The file a save writes beside its target before taking the target's place in one step.
// Its name is one nobody else uses (".events.dat.dayvane-a1B2c3.tmp") and the save holds a
// lock on it from creation to rename, so the clean-up after a killed save removes only such
// files that no save holds: never a user's ".events.dat.backup", never another copy's live save.
#include <sys/types.h>

#include <filesystem>
#include <string_view>

#include "storage/file_descriptor.hpp"

namespace dayvane {

class TemporaryFile {
 public:
  enum class Kind {
    Unnamed,  // O_TMPFILE: it has no name until it replaces the target, so a kill leaves nothing
    Named,    // for file systems without O_TMPFILE
  };

  // Only its owner may read it: a save gives it the permissions of the file it replaces.
  static constexpr mode_t kOwnerOnly = 0600;
  // What any new file gets: read and write for all, less the umask (and as the folder's
  // default ACL says), for a file that replaces nothing.
  static constexpr mode_t kAsNewFile = 0666;

  // Unnamed where the file system allows it, named otherwise.
  static TemporaryFile createBeside(const std::filesystem::path& target, mode_t permissions = kOwnerOnly);
  static TemporaryFile createBeside(const std::filesystem::path& target, Kind kind,
                                    mode_t permissions = kOwnerOnly);

  TemporaryFile(TemporaryFile&&) = default;
  TemporaryFile& operator=(TemporaryFile&&) = delete;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  // A named file that has not replaced its target is removed.
  ~TemporaryFile();

  bool created() const { return file_.valid(); }
  int error() const { return error_; }  // the errno value when nothing could be created
  int fd() const { return file_.get(); }
  // The name it has now: empty for an unnamed file.
  const std::filesystem::path& path() const { return path_; }

  // Renames it over the target, then closes it. 0, or the errno value of what failed.
  int replace(const std::filesystem::path& target);
  // Gives it the target's name only while nothing has that name, in one step, then closes it.
  // 0, EEXIST when something is there (and stays as it is), or the errno value of what failed.
  int placeAsNew(const std::filesystem::path& target);

 private:
  TemporaryFile(FileDescriptor file, std::filesystem::path path, int error)
      : file_(std::move(file)), path_(std::move(path)), error_(error) {}

  FileDescriptor file_;
  std::filesystem::path path_;
  int error_ = 0;
};

// ".<target's name>.dayvane-" + six letters or digits + ".tmp"
bool isTemporaryNameOf(std::string_view name, const std::filesystem::path& target);

// Removes the temporary files of the target's saves that no save holds any more (a save
// killed between naming its file and the rename leaves one).
void removeAbandonedTemporaries(const std::filesystem::path& target);

}  // namespace dayvane
