#pragma once
// Printing through Qt: the print dialog and a printer that draws lines with QPainter.
#include <QFont>
#include <QPainter>
#include <functional>
#include <memory>

#include "services/outside.hpp"

class QPrinter;

namespace dayvane {

// Where the printer comes from. Setting up a QPrinter asks the print system for its printers,
// which would slow every start, so the program makes it only when the user first prints.
using PrinterSource = std::function<QPrinter&()>;

// Readies the printer for the print dialog: the job named after the document, and for printing
// to a file the PDF named after it in the user's documents folder (else the home folder), not
// Qt's "print.pdf" in the folder the program works in (the hidden settings folder). The printer
// chosen last, or printing to a file, stays chosen.
void preparePrinterForDialog(QPrinter& printer, const QString& documentName);

class QtPrintDialog : public PrintDialog {
 public:
  explicit QtPrintDialog(PrinterSource printer) : printer_(std::move(printer)) {}
  std::optional<int> askCopies(const QString& documentName) override;

 private:
  PrinterSource printer_;
};

class QtPrinter : public Printer {
 public:
  explicit QtPrinter(PrinterSource printer);
  explicit QtPrinter(QPrinter& printer);
  ~QtPrinter() override;
  void setOrigin(int leftTwips, int topTwips) override;
  void setFont(const QString& family, int points) override;
  void printLine(const QString& text) override;
  void newPage() override;
  bool endDocument() override;

 private:
  bool ensureStarted();

  PrinterSource printer_;
  std::unique_ptr<QPainter> painter_;
  QFont font_;
  double originX_ = 0;
  double originY_ = 0;
  double y_ = 0;
};

}  // namespace dayvane
