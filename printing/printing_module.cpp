// The printing module: printing through QtPrintSupport, which only this module links.
#include "printing/printing_module.hpp"

#include <QPrinter>

#include "printing/qt_printing.hpp"
#include "services/private_module.hpp"

namespace dayvane {

namespace {

// Setting up a QPrinter asks the print system for its printers, so it is made when first asked for.
class QtSystemPrinting final : public SystemPrinting {
 public:
  PrintDialog& printDialog() override { return dialog_; }
  Printer& printer() override { return printer_; }

 private:
  QPrinter& printerOnFirstUse() {
    if (!system_) system_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *system_;
  }

  std::unique_ptr<QPrinter> system_;
  QtPrintDialog dialog_{[this]() -> QPrinter& { return printerOnFirstUse(); }};
  QtPrinter printer_{[this]() -> QPrinter& { return printerOnFirstUse(); }};
};

// The PDF printer comes first, so that it is made before the job that prints on it and ends after it.
struct PdfTarget {
  explicit PdfTarget(const QString& fileName) : pdf(QPrinter::HighResolution) {
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(fileName);
  }
  QPrinter pdf;
};

class PdfPrinter final : private PdfTarget, public QtPrinter {
 public:
  explicit PdfPrinter(const QString& fileName) : PdfTarget(fileName), QtPrinter(pdf) {}
};

class QtPrintingModule final : public PrintingModule {
 public:
  std::unique_ptr<SystemPrinting> systemPrinting() const override { return std::make_unique<QtSystemPrinting>(); }
  std::unique_ptr<Printer> pdfPrinter(const QString& fileName) const override {
    return std::make_unique<PdfPrinter>(fileName);
  }
};

}  // namespace

}  // namespace dayvane

namespace {
// Run by the loader as the module is loaded.
__attribute__((constructor)) void announceModule() {
  static const dayvane::QtPrintingModule module;
  dayvane::announceModule<dayvane::PrintingModule>(module);
}
}  // namespace
