#pragma once
// What the printing module offers the program. Only the module links QtPrintSupport: loading
// that library costs every start time and memory, though printing is rare, so the program loads
// the module when the user first prints (printing/printing_on_demand.hpp).
#include <QString>
#include <memory>

#include "services/outside.hpp"

namespace dayvane {

// The system's print dialog and a printer that prints on the printer chosen in it.
class SystemPrinting {
 public:
  virtual ~SystemPrinting() = default;
  virtual PrintDialog& printDialog() = 0;
  virtual Printer& printer() = 0;
};

class PrintingModule {
 public:
  static constexpr const char* kModuleName = "printing module";  // services/private_module.hpp

  virtual std::unique_ptr<SystemPrinting> systemPrinting() const = 0;
  // A printer whose job becomes the PDF file `fileName`, a page per page printed.
  virtual std::unique_ptr<Printer> pdfPrinter(const QString& fileName) const = 0;

 protected:
  ~PrintingModule() = default;  // the module's own, never deleted through this
};

}  // namespace dayvane
