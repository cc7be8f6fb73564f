/*
 * Loads the printing module from a shared library the first time printing is needed.
 * loadFirstPrintingModule tries the given paths in order and loads the first that exists;
 * loadPrintingModule opens it, finds the entry symbol and calls it. PrintingOnDemand keeps the
 * module's SystemPrinting once loaded. Its Dialog loads on demand before asking for copies, while
 * its LoadedPrinter only forwards to what is already loaded and otherwise does nothing, so the
 * dialog has to be asked first.
 */
#include "shell/printing_on_demand.hpp"

#include <dlfcn.h>

#include <system_error>

namespace dayvane {

std::variant<const PrintingModule*, std::string> loadPrintingModule(const std::filesystem::path& file) {
  // Never closed: Qt keeps pointers into the libraries the module brings in.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return std::string(dlerror());
  const auto entry = reinterpret_cast<PrintingModuleEntry>(dlsym(handle, kPrintingModuleEntry));
  if (!entry) return std::string(dlerror());
  return entry();
}

std::variant<const PrintingModule*, std::string> loadFirstPrintingModule(
    const std::vector<std::filesystem::path>& files) {
  std::string tried;
  for (const std::filesystem::path& file : files) {
    std::error_code error;
    // The error_code overload does not throw, so an unreadable path counts as missing; only the
    // first file found is loaded, and if that load fails the later paths are not tried.
    if (std::filesystem::exists(file, error)) return loadPrintingModule(file);
    tried += (tried.empty() ? "" : ", ") + file.string();
  }
  // With two paths the message reads "not found (looked for a.so, b.so)".
  return "not found (looked for " + tried + ")";
}

PrintingOnDemand::PrintingOnDemand(ModuleSource module, ErrorOutput errors)
    : module_(std::move(module)), errors_(std::move(errors)) {}

PrintingOnDemand::~PrintingOnDemand() = default;

SystemPrinting* PrintingOnDemand::systemPrinting() {
  if (system_) return system_.get();
  // A failed load is tried again at the next print: the missing library may be installed by then.
  std::variant<const PrintingModule*, std::string> loaded = module_();
  // A load error is reported and gives no printing; system_ stays empty, so the next call tries to
  // load again.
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
  // Before the dialog has loaded the module this is null, and every printer call below does
  // nothing; endDocument then gives false.
  return owner_.system_ ? &owner_.system_->printer() : nullptr;
}

void PrintingOnDemand::LoadedPrinter::setOrigin(int leftTwips, int topTwips) {
  if (Printer* printer = loaded()) printer->setOrigin(leftTwips, topTwips);
}

void PrintingOnDemand::LoadedPrinter::setFont(const QString& family, int points) {
  if (Printer* printer = loaded()) printer->setFont(family, points);
}

void PrintingOnDemand::LoadedPrinter::printLine(const QString& text) {
  if (Printer* printer = loaded()) printer->printLine(text);
}

void PrintingOnDemand::LoadedPrinter::newPage() {
  if (Printer* printer = loaded()) printer->newPage();
}

bool PrintingOnDemand::LoadedPrinter::endDocument() {
  Printer* printer = loaded();
  return printer && printer->endDocument();
}

}  // namespace dayvane
