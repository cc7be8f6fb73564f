#pragma once
// A module of the program's own that cannot be loaded, as users meet one: not installed, or
// damaged. Each row is written over the module's file (nothing: the file is missing) and names
// how the loader's reason ends.
#include <QString>
#include <filesystem>
#include <fstream>
#include <string>

namespace dayvane::testing {

struct ModuleFault {
  const char* what;
  std::string content;  // none: no such file
  QString reason;
};

inline const ModuleFault kModuleFaults[] = {
    {"missing", {}, "cannot open shared object file: No such file or directory"},
    {"damaged", "not a shared object, only text that fills more than an ELF header", "invalid ELF header"}};

// `fault` in place of the module file `module`.
inline void placeModuleFault(const ModuleFault& fault, const std::filesystem::path& module) {
  if (!fault.content.empty()) std::ofstream(module) << fault.content;
}

}  // namespace dayvane::testing
