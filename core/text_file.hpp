#pragma once
// The one way the program reads and writes its text files: 8-bit lines ended by CR LF.
// Data and settings files are never created: a write needs the file to exist already.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dayvane {

// The lines before the first empty line (or the end of the file), without their CR LF or LF.
// Nothing when the file cannot be opened (missing, not a regular file, unreadable) or holds
// more than `maxLines` such lines.
std::optional<std::vector<std::string>> readLinesUntilEmpty(const std::filesystem::path& path,
                                                            std::size_t maxLines);

// Replaces the contents of an existing regular file with `lines`, each ended by CR LF.
// The new contents are written beside it, flushed and renamed over it, keeping its
// permissions, so the file holds either the old or the new contents whatever happens.
// A save killed half-way leaves ".<name>.XXXXXX" beside the file; the next save removes it.
// A symbolic link writes the file it points to. False, and the file untouched, when the
// file does not exist, is not a regular file, is read-only, or the write fails.
bool replaceFileLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace dayvane
