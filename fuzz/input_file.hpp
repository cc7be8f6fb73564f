#pragma once
// The readers take a path, so each input is written to one temporary file per process,
// on a memory file system where there is one (the fuzzers write it thousands of times a second).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace dayvane::fuzzing {

class InputFile {
 public:
  explicit InputFile(const std::string& name) {
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path directory =
        std::filesystem::is_directory(memory, error) ? memory
                                                     : std::filesystem::temp_directory_path();
    path_ = directory / ("dayvane-fuzz-" + std::to_string(::getpid()) + "-" + name);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }

  const std::filesystem::path& write(const std::uint8_t* data, std::size_t size) const {
    std::ofstream(path_, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path_;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace dayvane::fuzzing
