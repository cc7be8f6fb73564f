#include "core/file_stamp.hpp"

#include <sys/stat.h>

#include <string>

#include "core/file_bytes.hpp"

namespace dayvane {

namespace {

// FNV-1a, 64 bits: each step is a bijection of the state, so two files of one size that
// differ in a single byte always hash apart; any other change collides by chance only.
std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3u;
  }
  return hash;
}

}  // namespace

FileStamp stampOf(std::string_view bytes) { return FileStamp{bytes.size(), fnv1a(bytes)}; }

bool fileStillMatches(const std::filesystem::path& path, const FileStamp& stamp) {
  // The size is the quick first look; only a file of the same size is read and hashed.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || static_cast<std::uint64_t>(info.st_size) != stamp.size) {
    return false;
  }
  const FileResult<std::string> bytes = readFileBytes(path);
  return bytes && stampOf(*bytes) == stamp;
}

}  // namespace dayvane
