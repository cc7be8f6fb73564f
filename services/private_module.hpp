#pragma once
// A module of the program's own (printing, the calendar export, the online calendar), loaded
// from the private folder beside the programs the first time it is needed: the libraries only
// it links (QtPrintSupport, libical, Qt Network and qtkeychain) then cost no start. Ordinary
// flags (RTLD_NOW | RTLD_LOCAL, no deep binding), so whatever the user preloads serves the
// module's libraries too. Nothing is looked up by name: as the module is loaded, a constructor
// in it hands its interface to the program through the one function the program exports,
// dayvane_module_loaded, under the interface's name (announceModule below).
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

extern "C" void dayvane_module_loaded(const char* name, const void* module);

namespace dayvane {

// The interface announced under `name` by the module in `file`, or why there is none (the
// loader's reason, or "FILE is not Dayvane's NAME"). Only a full path is loaded: a bare name
// would be looked for in folders the caller's environment names (LD_LIBRARY_PATH). A loaded
// module stays loaded: what it made may be in use until the program ends.
std::variant<const void*, std::string> loadAnnouncedModule(const std::filesystem::path& file, std::string_view name);

// `Module` names itself in `Module::kModuleName` ("printing module").
template <class Module>
std::variant<const Module*, std::string> loadModule(const std::filesystem::path& file) {
  std::variant<const void*, std::string> loaded = loadAnnouncedModule(file, Module::kModuleName);
  if (auto* why = std::get_if<std::string>(&loaded)) return std::move(*why);
  return static_cast<const Module*>(std::get<const void*>(loaded));
}

// In the module, from a function that runs as it is loaded (__attribute__((constructor))).
template <class Module>
void announceModule(const Module& module) {
  dayvane_module_loaded(Module::kModuleName, &module);
}

}  // namespace dayvane
