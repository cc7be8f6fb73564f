#include "printing/printing_on_demand.hpp"

#include <dlfcn.h>

#include <map>
#include <utility>

namespace dayvane {

namespace {
// What the module announced while it was being loaded; then, for each module loaded, its
// PrintingModule (a second dlopen of a loaded module runs no constructor again).
const PrintingModule* announced = nullptr;
std::map<void*, const PrintingModule*>& loadedModules() {
  static std::map<void*, const PrintingModule*> modules;
  return modules;
}
}  // namespace

std::variant<const PrintingModule*, std::string> loadPrintingModule(const std::filesystem::path& file) {
  announced = nullptr;
  // Ordinary flags: the module's libraries are bound now and to the process's own first, so
  // whatever the user preloads (an allocator, faketime) serves them too. Never closed: Qt keeps
  // pointers into the libraries the module brings in.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return std::string(dlerror());
  const PrintingModule*& module = loadedModules()[handle];
  if (announced) module = std::exchange(announced, nullptr);
  if (!module) return file.string() + " is not Dayvane's printing module";
  return module;
}

PrintingOnDemand::PrintingOnDemand(ModuleSource module, ErrorOutput errors)
    : module_(std::move(module)), errors_(std::move(errors)) {}

PrintingOnDemand::~PrintingOnDemand() = default;

SystemPrinting* PrintingOnDemand::systemPrinting() {
  if (system_) return system_.get();
  // A failed load is tried again at the next print: the missing library may be installed by then.
  std::variant<const PrintingModule*, std::string> loaded = module_();
  if (const auto* why = std::get_if<std::string>(&loaded)) {
    errors_("Nothing printed: the printing module could not be loaded: " + *why);
    return nullptr;
  }
  system_ = std::get<const PrintingModule*>(loaded)->systemPrinting();
  return system_.get();
}

std::optional<int> PrintingOnDemand::Dialog::askCopies(const QString& documentName) {
  SystemPrinting* system = owner_.systemPrinting();
  if (!system) return std::nullopt;
  return system->printDialog().askCopies(documentName);
}

Printer* PrintingOnDemand::LoadedPrinter::loaded() const {
  return owner_.system_ ? &owner_.system_->printer() : nullptr;
}

void PrintingOnDemand::LoadedPrinter::setOrigin(int leftTwips, int topTwips) {
  forward(&Printer::setOrigin, leftTwips, topTwips);
}

void PrintingOnDemand::LoadedPrinter::setFont(const QString& family, int points) {
  forward(&Printer::setFont, family, points);
}

void PrintingOnDemand::LoadedPrinter::printLine(const QString& text) { forward(&Printer::printLine, text); }

void PrintingOnDemand::LoadedPrinter::newPage() { forward(&Printer::newPage); }

bool PrintingOnDemand::LoadedPrinter::endDocument() {
  Printer* printer = loaded();
  return printer && printer->endDocument();
}

}  // namespace dayvane

extern "C" __attribute__((visibility("default"))) void dayvane_printing_module_loaded(
    const dayvane::PrintingModule* module) {
  dayvane::announced = module;
}
