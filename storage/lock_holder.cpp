#include "storage/lock_holder.hpp"

#include <sys/sysmacros.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "storage/file_bytes.hpp"

namespace dayvane {

namespace {

namespace fs = std::filesystem;

std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

template <typename Number>
std::optional<Number> numberIn(std::string_view text, int base = 10) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// "08:01:1234": the device's major and minor number in hexadecimal, the inode in decimal.
bool namesFile(std::string_view field, dev_t device, ino_t inode) {
  const std::size_t first = field.find(':');
  const std::size_t second = field.find(':', first == std::string_view::npos ? first : first + 1);
  if (first == std::string_view::npos || second == std::string_view::npos) return false;
  const auto major = numberIn<unsigned>(field.substr(0, first), 16);
  const auto minor = numberIn<unsigned>(field.substr(first + 1, second - first - 1), 16);
  const auto number = numberIn<unsigned long long>(field.substr(second + 1));
  return major && minor && number && makedev(*major, *minor) == device && *number == inode;
}

// Read as any file is (no stream: the streams' locale machinery would be linked into every
// program that saves, and its set-up run at each start); nothing when it cannot be read.
std::string contentsOf(const fs::path& file) {
  FileResult<std::string> bytes = readFileBytes(file);
  return bytes ? std::move(*bytes) : std::string();
}

bool hasFileOpen(pid_t process, const struct stat& file) {
  std::error_code error;
  const fs::path descriptors = fs::path("/proc") / std::to_string(process) / "fd";
  for (fs::directory_iterator entry(descriptors, error), end; !error && entry != end; entry.increment(error)) {
    struct stat open {};
    if (::stat(entry->path().c_str(), &open) == 0 && open.st_dev == file.st_dev && open.st_ino == file.st_ino)
      return true;
  }
  return false;
}

// The process's name as the system keeps it (at most 15 bytes), shown as text.
std::string processName(pid_t process) {
  std::string name = contentsOf(fs::path("/proc") / std::to_string(process) / "comm");
  if (!name.empty() && name.back() == '\n') name.pop_back();
  for (char& byte : name) {
    if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) byte = '?';
  }
  return name;
}

}  // namespace

// Each line: "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiter's has "->" after the
// number.
std::vector<pid_t> flockHoldersIn(std::string_view procLocks, dev_t device, ino_t inode) {
  std::vector<pid_t> holders;
  while (!procLocks.empty()) {
    const std::size_t end = std::min(procLocks.find('\n'), procLocks.size());
    const std::vector<std::string_view> words = wordsOf(procLocks.substr(0, end));
    procLocks.remove_prefix(std::min(end + 1, procLocks.size()));
    if (words.size() < 6 || words[1] != "FLOCK") continue;
    const std::optional<pid_t> process = numberIn<pid_t>(words[4]);
    if (process && *process > 0 && namesFile(words[5], device, inode)) holders.push_back(*process);
  }
  return holders;
}

std::string whoIsUsing(const std::string& fileName, const struct stat& file) {
  // The kernel hands /proc/locks out a page at a time, each page found again by its position
  // in a list other programs' locks join and leave meanwhile: on a busy system one reading
  // can skip our line. A few readings make that unlikely; none is needed once one names the file.
  constexpr int kReadings = 3;
  std::vector<pid_t> holders;
  for (int reading = 0; reading < kReadings && holders.empty(); ++reading)
    holders = flockHoldersIn(contentsOf("/proc/locks"), file.st_dev, file.st_ino);
  for (const pid_t holder : holders) {
    if (!hasFileOpen(holder, file)) continue;
    const std::string name = processName(holder);
    if (!name.empty()) return name + " (pid " + std::to_string(holder) + ") is using " + fileName;
  }
  return "another program is using " + fileName;
}

}  // namespace dayvane
