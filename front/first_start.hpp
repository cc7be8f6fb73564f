#pragma once
// The files a new user starts with, made when the user agrees at the first start: the
// configuration folder, a dayvane.ini naming events.dat beside it (a countdown of 30 seconds,
// no flash screen) and an empty events.dat. Standard library types only.
#include <filesystem>
#include <optional>
#include <string>

namespace dayvane {

// Why a file or folder of the first start could not be made.
struct FirstStartFailure {
  std::string reason;          // the system's words: "Permission denied"
  std::filesystem::path path;  // the file or folder that could not be made
  bool operator==(const FirstStartFailure&) const = default;
};

// Makes `configDirectory` when it is not there, with the folders above it (as mkdir -p: the
// permissions any new folder gets, less the umask), then an empty events.dat and a dayvane.ini
// that names it, each through the safe save, so a failure leaves no half-written file. A file
// that is there already, or appears meanwhile, is kept as it is (a lone events.dat is then the
// list the user starts with). The data file comes first: a settings file is never left naming
// a data file that could not be made. Nothing: all is there.
std::optional<FirstStartFailure> createFirstStartFiles(const std::filesystem::path& configDirectory);

}  // namespace dayvane
