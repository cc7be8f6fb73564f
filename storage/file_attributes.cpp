#include "storage/file_attributes.hpp"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace dayvane {

namespace {

constexpr std::string_view kSystemPrefix = "system.";

bool holdsNone(int error) { return error == ENOTSUP; }

// The names of the file's attributes; none where the file system has none.
std::vector<std::string> namesOf(int fd, int& error) {
  for (;;) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) {
      error = holdsNone(errno) ? 0 : errno;
      return {};
    }
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t listed = ::flistxattr(fd, list.data(), list.size());
    if (listed < 0 && errno == ERANGE) continue;  // one was added meanwhile
    if (listed < 0) {
      error = errno;
      return {};
    }
    std::vector<std::string> names;
    for (std::size_t at = 0; at < static_cast<std::size_t>(listed);) {
      const std::size_t end = list.find('\0', at);
      names.push_back(list.substr(at, end - at));
      at = end + 1;
    }
    return names;
  }
}

// The attribute's value; nothing when the file has no such attribute (any more).
std::optional<std::string> valueOf(int fd, const std::string& name, int& error) {
  for (;;) {
    const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) {
      error = errno == ENODATA || holdsNone(errno) ? 0 : errno;
      return std::nullopt;
    }
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (got < 0 && errno == ERANGE) continue;  // it grew meanwhile
    if (got < 0) {
      error = errno == ENODATA ? 0 : errno;
      return std::nullopt;
    }
    value.resize(static_cast<std::size_t>(got));
    return value;
  }
}

}  // namespace

int copyExtendedAttributes(int from, int to) {
  int error = 0;
  const std::vector<std::string> names = namesOf(from, error);
  if (error != 0) return error;
  for (const std::string& name : names) {
    const std::optional<std::string> value = valueOf(from, name, error);
    if (error != 0) return error;
    if (!value) continue;
    int ignored = 0;
    if (valueOf(to, name, ignored) == value) continue;
    if (::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) return errno;
  }
  // An access ACL the new file took from its folder's default ACL would give others rights the
  // old file did not.
  const std::vector<std::string> theirs = namesOf(to, error);
  if (error != 0) return error;
  for (const std::string& name : theirs) {
    if (!name.starts_with(kSystemPrefix) || std::find(names.begin(), names.end(), name) != names.end()) continue;
    if (::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA) return errno;
  }
  return 0;
}

}  // namespace dayvane
