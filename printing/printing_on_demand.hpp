#pragma once
// The print dialog and printer of the running program, which load the printing module the
// first time the user prints. A module that cannot be loaded ends that print command without
// printing, as any print failure does, and one line on the error stream says why.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/error_output.hpp"
#include "printing/printing_module.hpp"

namespace dayvane {

class PrintingOnDemand {
 public:
  using ModuleSource = std::function<std::variant<const PrintingModule*, std::string>()>;

  PrintingOnDemand(ModuleSource module, ErrorOutput errors);
  ~PrintingOnDemand();
  PrintingOnDemand(const PrintingOnDemand&) = delete;
  PrintingOnDemand& operator=(const PrintingOnDemand&) = delete;

  PrintDialog& printDialog() { return dialog_; }
  Printer& printer() { return printer_; }

 private:
  // The system's printing, the module loaded first if need be; nothing when it cannot be.
  SystemPrinting* systemPrinting();

  class Dialog : public PrintDialog {
   public:
    explicit Dialog(PrintingOnDemand& owner) : owner_(owner) {}
    std::optional<int> askCopies(const QString& documentName) override;

   private:
    PrintingOnDemand& owner_;
  };
  // Every print command asks the dialog first, so the printer finds the module loaded; without
  // it the printer does nothing.
  class LoadedPrinter : public Printer {
   public:
    explicit LoadedPrinter(PrintingOnDemand& owner) : owner_(owner) {}
    void setOrigin(int leftTwips, int topTwips) override;
    void setFont(const QString& family, int points) override;
    void printLine(const QString& text) override;
    void newPage() override;
    bool endDocument() override;

   private:
    Printer* loaded() const;
    // The call passed on to the loaded printer, or nothing without one.
    template <class... Parameters, class... Arguments>
    void forward(void (Printer::*call)(Parameters...), Arguments&&... arguments) {
      if (Printer* printer = loaded()) (printer->*call)(std::forward<Arguments>(arguments)...);
    }
    PrintingOnDemand& owner_;
  };

  ModuleSource module_;
  ErrorOutput errors_;
  std::unique_ptr<SystemPrinting> system_;
  Dialog dialog_{*this};
  LoadedPrinter printer_{*this};
};

}  // namespace dayvane
