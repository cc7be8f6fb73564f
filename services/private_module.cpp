#include "services/private_module.hpp"

#include <dlfcn.h>

#include <map>

namespace dayvane {

namespace {
struct Announcement {
  std::string name;
  const void* module = nullptr;
};
// What the module being loaded announced; then, for each module loaded, what it announced (a
// second dlopen of a loaded module runs no constructor again).
Announcement announced;
std::map<void*, Announcement>& loadedModules() {
  static std::map<void*, Announcement> modules;
  return modules;
}
}  // namespace

std::variant<const void*, std::string> loadAnnouncedModule(const std::filesystem::path& file, std::string_view name) {
  if (!file.is_absolute()) return file.string() + " is not a full path";
  announced = {};
  // Bound now, to the process's own libraries first; never closed: Qt keeps pointers into the
  // libraries a module brings in.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return std::string(dlerror());
  Announcement& module = loadedModules()[handle];
  if (announced.module) module = std::exchange(announced, {});
  if (!module.module || module.name != name) return file.string() + " is not Dayvane's " + std::string(name);
  return module.module;
}

}  // namespace dayvane

extern "C" __attribute__((visibility("default"))) void dayvane_module_loaded(const char* name, const void* module) {
  dayvane::announced = {name, module};
}
