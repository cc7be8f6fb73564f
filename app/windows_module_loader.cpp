#include <dlfcn.h>

#include <system_error>

#include "app/windows_module.hpp"

namespace dayvane {

namespace {
std::variant<WindowsModule, std::string> loadFrom(const std::filesystem::path& file) {
  // Never closed: the module runs until the process ends.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return std::string(dlerror());
  const auto startWindows = reinterpret_cast<StartWindowsEntry>(dlsym(handle, kStartWindowsEntry));
  if (!startWindows) return std::string(dlerror());
  const auto notify = reinterpret_cast<NotifyEntry>(dlsym(handle, kNotifyEntry));
  if (!notify) return std::string(dlerror());
  return WindowsModule{startWindows, notify};
}
}  // namespace

std::variant<WindowsModule, std::string> loadWindowsModule(const std::vector<std::filesystem::path>& files) {
  std::string tried;
  for (const std::filesystem::path& file : files) {
    std::error_code error;
    if (std::filesystem::exists(file, error)) return loadFrom(file);
    tried += (tried.empty() ? "" : ", ") + file.string();
  }
  return "not found (looked for " + tried + ")";
}

}  // namespace dayvane
