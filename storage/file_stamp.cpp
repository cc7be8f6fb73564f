#include "storage/file_stamp.hpp"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "storage/file_bytes.hpp"

namespace dayvane {

namespace {

// FNV-1a over eight bytes at a time (then the last few one by one), 64 bits. Each step is a
// bijection of the state, so two files of one size that differ within a single eight-byte
// word always hash apart; any other change collides by chance only (about 2^-64).
std::uint64_t fnv1aByWords(std::string_view bytes) {
  constexpr std::uint64_t kPrime = 0x100000001b3u;
  std::uint64_t hash = 0xcbf29ce484222325u;
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, 8);
    hash = (hash ^ word) * kPrime;
  }
  for (; at < bytes.size(); ++at) hash = (hash ^ static_cast<unsigned char>(bytes[at])) * kPrime;
  return hash;
}

}  // namespace

FileStamp stampOf(std::string_view bytes) { return FileStamp{bytes.size(), fnv1aByWords(bytes)}; }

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
