#pragma once
// What a data file held when the program last read or wrote it, so that a save can tell
// whether another program has changed the file since.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace dayvane {

// The size and a hash of every byte: a change that keeps the size and the modification time
// (two writes within one second, or a tool that sets the time back) still shows.
struct FileStamp {
  std::uint64_t size = 0;
  std::uint64_t hash = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(std::string_view bytes);

// Whether the file on disk still holds exactly the bytes the stamp was taken of. A file that
// is gone, cannot be read or is no longer a regular file does not.
bool fileStillMatches(const std::filesystem::path& path, const FileStamp& stamp);

}  // namespace dayvane
