#include <dlfcn.h>

#include <system_error>

#include "app/windows_module.hpp"

namespace dayvane {

namespace {
// How the module is loaded, so that the window starts as quickly as when the program linked Qt.
// Lazy binding, as the loader binds a program's libraries at start: RTLD_NOW would bind every
// function of Qt's 48 libraries at once (2.3 M instructions more). RTLD_DEEPBIND has the
// libraries look up each other's symbols among themselves first: otherwise each of their tens
// of thousands of look-ups would first try the program and the C and C++ runtime libraries, in
// which Qt's symbols never are (2.1 M more, 2.7 % of the start). No symbol of the program itself
// is looked up: it exports none, and the one variable it copies from the C library, stdout,
// is never assigned. AddressSanitizer refuses RTLD_DEEPBIND, so its builds go without.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLoadFlags = RTLD_LAZY | RTLD_LOCAL;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kLoadFlags = RTLD_LAZY | RTLD_LOCAL;
#else
constexpr int kLoadFlags = RTLD_LAZY | RTLD_LOCAL | RTLD_DEEPBIND;
#endif
#else
constexpr int kLoadFlags = RTLD_LAZY | RTLD_LOCAL | RTLD_DEEPBIND;
#endif

std::variant<WindowsModule, std::string> loadFrom(const std::filesystem::path& file) {
  // Never closed: the module runs until the process ends.
  void* handle = dlopen(file.c_str(), kLoadFlags);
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
