/*
 * Loads the printing module the first time a print dialog is asked for, and keeps the
 * SystemPrinting it yields. Dialog and LoadedPrinter both reach that object through their owner,
 * so the printer has something to print on only after askCopies has loaded the module.
 */
#include "printing/printing_on_demand.hpp"

#include <utility>

namespace dayvane {

PrintingOnDemand::PrintingOnDemand(ModuleSource module, ErrorOutput errors)
    : module_(std::move(module)), errors_(std::move(errors)) {}

PrintingOnDemand::~PrintingOnDemand() = default;

SystemPrinting* PrintingOnDemand::systemPrinting() {
  // Once loaded, the module is never asked for again.
  if (system_) return system_.get();
  // A failed load is tried again at the next print: the missing library may be installed by then.
  std::variant<const PrintingModule*, std::string> loaded = module_();
  if (const auto* why = std::get_if<std::string>(&loaded)) {
    errors_("Nothing printed: the printing module could not be loaded: " + *why);
    return nullptr;
  }
  // The module pointer is not kept; only its SystemPrinting is.
  system_ = std::get<const PrintingModule*>(loaded)->systemPrinting();
  return system_.get();
}

std::optional<int> PrintingOnDemand::Dialog::askCopies(const QString& documentName) {
  SystemPrinting* system = owner_.systemPrinting();
  if (!system) return std::nullopt;
  return system->printDialog().askCopies(documentName);
}

Printer* PrintingOnDemand::LoadedPrinter::loaded() const {
  // Before a successful load this gives null, and the printer calls have nothing to reach.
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

// Reports false when no module is loaded.
bool PrintingOnDemand::LoadedPrinter::endDocument() {
  Printer* printer = loaded();
  return printer && printer->endDocument();
}

}  // namespace dayvane
