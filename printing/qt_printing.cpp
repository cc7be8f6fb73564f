#include "printing/qt_printing.hpp"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "document/document_file_proposal.hpp"

namespace dayvane {

void preparePrinterForDialog(QPrinter& printer, const QString& documentName) {
  printer.setDocName(documentName);
  const QString file = proposedPdfFile(documentName, existingDocumentsFolder(), QDir::homePath());
  // Naming a PDF file switches the printer to printing into it; the dialog then opens on the
  // printer chosen before, or on printing to a file when that was the choice. A printer that
  // prints on paper keeps the name only as the dialog's proposal: accepting the dialog for it
  // clears the name.
  const QPrinter::OutputFormat chosenFormat = printer.outputFormat();
  const QString chosenPrinter = printer.printerName();
  printer.setOutputFileName(file);
  if (chosenFormat == QPrinter::NativeFormat && !chosenPrinter.isEmpty()) printer.setPrinterName(chosenPrinter);
}

std::optional<int> QtPrintDialog::askCopies(const QString& documentName) {
  QPrinter& printer = printer_();
  preparePrinterForDialog(printer, documentName);
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  dialog.setWindowTitle(QStringLiteral("Print"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const int copies = printer.copyCount();
  // We print a page per copy ourselves; the printer must not multiply them again.
  printer.setCopyCount(1);
  return copies;
}

QtPrinter::QtPrinter(PrinterSource printer) : printer_(std::move(printer)) {}

QtPrinter::QtPrinter(QPrinter& printer) : printer_([&printer]() -> QPrinter& { return printer; }) {}

QtPrinter::~QtPrinter() {
  if (painter_ && painter_->isActive()) painter_->end();
}

bool QtPrinter::ensureStarted() {
  if (painter_) return painter_->isActive();
  painter_ = std::make_unique<QPainter>();
  return painter_->begin(&printer_());
}

void QtPrinter::setOrigin(int leftTwips, int topTwips) {
  const double pixelsPerTwip = printer_().resolution() / 1440.0;
  originX_ = leftTwips * pixelsPerTwip;
  originY_ = topTwips * pixelsPerTwip;
  y_ = originY_;
}

void QtPrinter::setFont(const QString& family, int points) {
  font_ = QFont(family, points);
  font_.setStyleHint(QFont::TypeWriter);  // the list's columns need a fixed-width face
}

void QtPrinter::printLine(const QString& text) {
  if (!ensureStarted()) return;
  QPrinter& printer = printer_();
  const QFontMetricsF metrics(font_, &printer);
  // A list longer than the page goes on over the next one.
  if (y_ > originY_ && y_ + metrics.lineSpacing() > printer.pageRect(QPrinter::DevicePixel).height()) {
    printer.newPage();
    y_ = originY_;
  }
  painter_->setFont(font_);
  painter_->drawText(QPointF(originX_, y_ + metrics.ascent()), text);
  y_ += metrics.lineSpacing();
}

void QtPrinter::newPage() {
  if (!ensureStarted()) return;
  printer_().newPage();
  y_ = originY_;
}

bool QtPrinter::endDocument() {
  if (!painter_) return false;
  const bool ended = painter_->isActive() && painter_->end();
  painter_.reset();  // the next job begins afresh
  return ended;
}

}  // namespace dayvane
