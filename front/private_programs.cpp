#include "front/private_programs.hpp"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "storage/file_descriptor.hpp"

namespace dayvane {

// Both names and the installed folder as seen from the program's, set by the build.
const char* const kWindowsProgramName = DAYVANE_WINDOWS_PROGRAM_NAME;
const char* const kNotifyProgramName = DAYVANE_NOTIFY_PROGRAM_NAME;

std::vector<std::filesystem::path> privateProgramFiles(const std::filesystem::path& programDirectory,
                                                       const std::string& name) {
  if (programDirectory.empty()) return {};
  return {programDirectory / name,
          (programDirectory / DAYVANE_PRIVATE_PROGRAMS_FROM_PROGRAM / name).lexically_normal()};
}

namespace {

// Where the ELF file's headers and section table end, from its header; 0 for a file that is no
// ELF file of this machine's word size.
template <class Header>
std::uint64_t elfTablesEnd(const unsigned char* bytes) {
  Header header;
  std::memcpy(&header, bytes, sizeof header);
  const std::uint64_t programHeaders = header.e_phoff + std::uint64_t{header.e_phnum} * header.e_phentsize;
  const std::uint64_t sections = header.e_shoff + std::uint64_t{header.e_shnum} * header.e_shentsize;
  return std::max({std::uint64_t{sizeof header}, programHeaders, sections});
}

}  // namespace

std::string whyNotStartable(const std::filesystem::path& file) {
  const std::string name = file.string();
  // No library reads ELF headers without mapping the file; the three fields needed are read here.
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd.valid()) return name + ": " + std::strerror(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return name + ": " + std::strerror(errno);
  if (!S_ISREG(info.st_mode)) return name + " is not a regular file";
  if (::access(file.c_str(), X_OK) != 0) return name + " is not executable (" + std::strerror(errno) + ")";
  unsigned char bytes[sizeof(Elf64_Ehdr)] = {};
  const ssize_t got = ::pread(fd.get(), bytes, sizeof bytes, 0);
  if (got < static_cast<ssize_t>(EI_NIDENT) || std::memcmp(bytes, ELFMAG, SELFMAG) != 0)
    return name + " is damaged: it is not a program (no ELF header)";
  const bool wide = bytes[EI_CLASS] == ELFCLASS64;
  if (got < static_cast<ssize_t>(wide ? sizeof(Elf64_Ehdr) : sizeof(Elf32_Ehdr)))
    return name + " is damaged: it is cut short (" + std::to_string(info.st_size) + " bytes)";
  // The section table is written last, at the end of the file: a copy cut short anywhere lacks it.
  const std::uint64_t end = wide ? elfTablesEnd<Elf64_Ehdr>(bytes) : elfTablesEnd<Elf32_Ehdr>(bytes);
  if (end > static_cast<std::uint64_t>(info.st_size))
    return name + " is damaged: it is cut short (" + std::to_string(info.st_size) + " of at least " +
           std::to_string(end) + " bytes)";
  return {};
}

std::variant<std::filesystem::path, std::string> startablePrivateProgram(
    const std::vector<std::filesystem::path>& files) {
  std::string tried;
  for (const std::filesystem::path& file : files) {
    struct stat info {};
    // A link that leads nowhere is there, and is told as damaged.
    if (::lstat(file.c_str(), &info) == 0) {
      std::string why = whyNotStartable(file);
      if (!why.empty()) return why;
      return file;
    }
    tried += (tried.empty() ? "" : ", ") + file.string();
  }
  return "not found (looked for " + tried + ")";
}

}  // namespace dayvane
