#include "core/view_settings.hpp"

#include <cerrno>
#include <optional>
#include <vector>

#include "storage/text_file.hpp"

namespace dayvane {

namespace {

constexpr std::string_view kSoonestFirst = "SoonestFirst";
constexpr std::string_view kImportFolder = "ImportFolder";
// Far more than this program writes: a file this long is not one of ours.
constexpr std::size_t kMaxLines = 100;
constexpr std::string_view kTooManyLines = "more than 100 lines";
// A change that finds the file changed between reading and writing it (another copy of the
// program writing its own line) reads it again, a few times at most.
constexpr int kAttempts = 3;

// The value of the line "name=value", if this is it.
std::optional<std::string> valueIn(const std::string& line, std::string_view name) {
  if (line.size() <= name.size() || !line.starts_with(name) || line[name.size()] != '=') return std::nullopt;
  return line.substr(name.size() + 1);
}

}  // namespace

void ViewSettings::load() {
  soonestFirst_ = false;
  importFolder_.clear();
  const FileResult<TextLines> read = readTextLines(file(), kMaxLines, kTooManyLines);
  if (!read) return;
  for (const std::string& line : read->lines) {
    if (const std::optional<std::string> value = valueIn(line, kSoonestFirst)) soonestFirst_ = *value == "True";
    if (const std::optional<std::string> value = valueIn(line, kImportFolder)) importFolder_ = *value;
  }
}

FileDone ViewSettings::setSoonestFirst(bool on) {
  soonestFirst_ = on;
  return writeValue(kSoonestFirst, on ? "True" : "False");
}

FileDone ViewSettings::setImportFolder(std::filesystem::path folder) {
  importFolder_ = std::move(folder);
  return writeValue(kImportFolder, importFolder_.string());
}

// Read, change one line, and write only if the file still holds what was read: of two copies of
// the program changing a line each at once, the later one reads the earlier one's file again.
FileDone ViewSettings::writeValue(std::string_view name, const std::string& value) const {
  const std::string line = std::string(name) + "=" + value;
  FileFailure last = because(reasons::kChangedByAnotherProgram);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const FileResult<TextLines> read = readTextLines(file(), kMaxLines, kTooManyLines);
    if (!read) {
      if (read.failure() != systemFailure(ENOENT)) return read.failure();
      const FileResult<FileStamp> created = createTextFile(file(), {line}, ExistingFile::Keep, lockWait_);
      if (created) return done();
      last = created.failure();
      if (last != systemFailure(EEXIST)) return last;  // made meanwhile by another copy: read it
      continue;
    }
    std::vector<std::string> lines = read->lines;
    bool replaced = false;
    for (std::string& existing : lines) {
      if (!valueIn(existing, name)) continue;
      existing = line;
      replaced = true;
    }
    if (!replaced) lines.push_back(line);
    TextForm form = read->form;
    const FileResult<FileStamp> written =
        writeTextLines(file(), lines, AfterEmptyLine::Keep, read->stamp, lockWait_, &form);
    if (written) return done();
    last = written.failure();
    if (last.reason != reasons::kChangedByAnotherProgram) return last;
  }
  return last;
}

}  // namespace dayvane
