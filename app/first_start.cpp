#include "app/first_start.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <variant>
#include <vector>

#include "core/file_result.hpp"
#include "core/settings_file.hpp"

namespace dayvane {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDataFileName = "events.dat";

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
  for (auto next = missing.rbegin(); next != missing.rend(); ++next) {
    if (::mkdir(next->c_str(), 0777) == 0) continue;
    const int error = errno;
    if (error == EEXIST && isFolder(*next)) continue;  // made meanwhile
    return failureAt(error == EEXIST ? ENOTDIR : error, *next);
  }
  return std::nullopt;
}

enum class Created { New, AlreadyThere };

// An empty file made under its name only when no file has it: one that is there is the user's.
std::variant<Created, FirstStartFailure> createEmptyFile(const fs::path& file) {
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    if (errno == EEXIST) return Created::AlreadyThere;
    return failureAt(errno, file);
  }
  ::close(descriptor);
  return Created::New;
}

}  // namespace

std::optional<FirstStartFailure> createFirstStartFiles(const fs::path& configDirectory) {
  if (configDirectory.empty()) return failureAt(ENOENT, configDirectory);
  if (auto failed = makeFolders(configDirectory)) return failed;

  // The data file first: a settings file is never left naming one that could not be made.
  const fs::path dataFile = configDirectory / kDataFileName;
  if (const auto made = createEmptyFile(dataFile); std::holds_alternative<FirstStartFailure>(made))
    return std::get<FirstStartFailure>(made);

  // The settings file's name is taken first, so that a file that appears meanwhile is never
  // written over; then its lines are written as every save writes them (CR LF).
  const fs::path settingsFile = configDirectory / kSettingsFileName;
  const auto made = createEmptyFile(settingsFile);
  if (std::holds_alternative<FirstStartFailure>(made)) return std::get<FirstStartFailure>(made);
  if (std::get<Created>(made) == Created::AlreadyThere) return std::nullopt;
  const SettingsValues values{.dataFilePath = kDataFileName, .timerLength = 30, .flashScreen = "False"};
  if (const FileResult<FileStamp> written = saveCurrentSettings(settingsFile, values); !written) {
    ::unlink(settingsFile.c_str());
    return FirstStartFailure{written.failure().reason, settingsFile};
  }
  return std::nullopt;
}

}  // namespace dayvane
