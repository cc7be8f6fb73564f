#include "front/first_start.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "storage/file_result.hpp"
#include "core/settings_file.hpp"
#include "storage/text_file.hpp"

namespace dayvane {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDataFileName = "events.dat";

// The settings a new user starts with: the data file beside them, a countdown of 30 seconds,
// no flash screen.
SettingsValues firstStartSettings() { return {.dataFilePath = kDataFileName, .timerLength = 30, .flashScreen = "False"}; }

FirstStartFailure failureAt(int error, const fs::path& path) { return {systemFailure(error).reason, path}; }

bool isFolder(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// mkdir -p, naming the one folder that could not be made.
std::optional<FirstStartFailure> makeFolders(const fs::path& folder) {
  std::vector<fs::path> missing;
  for (fs::path up = folder; !up.empty() && !isFolder(up); up = up.parent_path()) {
    missing.push_back(up);
    if (up == up.parent_path()) break;
  }
  for (auto folderToMake = missing.rbegin(); folderToMake != missing.rend(); ++folderToMake) {
    if (::mkdir(folderToMake->c_str(), 0777) == 0) continue;
    const int error = errno;
    if (error == EEXIST && isFolder(*folderToMake)) continue;  // made meanwhile
    // A file where a folder must go.
    if (error == EEXIST) return failureAt(ENOTDIR, *folderToMake);
    return failureAt(error, *folderToMake);
  }
  return std::nullopt;
}

// A file already there is the user's and stays.
bool madeOrThere(const FileResult<FileStamp>& created) {
  return created.ok() || created.failure() == systemFailure(EEXIST);
}

}  // namespace

std::optional<FirstStartFailure> createFirstStartFiles(const fs::path& configDirectory) {
  if (configDirectory.empty()) return failureAt(ENOENT, configDirectory);
  if (auto failed = makeFolders(configDirectory)) return failed;

  const fs::path dataFile = configDirectory / kDataFileName;
  if (const auto created = createTextFile(dataFile, {}, ExistingFile::Keep); !madeOrThere(created))
    return FirstStartFailure{created.reason(), dataFile};
  const fs::path settingsFile = configDirectory / kSettingsFileName;
  if (const auto created = createSettingsFile(settingsFile, firstStartSettings()); !madeOrThere(created))
    return FirstStartFailure{created.reason(), settingsFile};
  return std::nullopt;
}

}  // namespace dayvane
