/*
 * Adapts the PrintDialog and Printer interfaces to Qt. Both classes hold a QPrinter by reference
 * and do not own it, so that QPrinter must outlive them. A dialog and a printer built on the same
 * QPrinter work on one object, so what the dialog changes in it is what the printer then uses.
 */
#pragma once
// Printing through Qt: the print dialog and a printer that draws lines with QPainter.
#include <QFont>
#include <QPainter>
#include <memory>

#include "shell/outside.hpp"

class QPrinter;

namespace dayvane {

class QtPrintDialog : public PrintDialog {
 public:
  explicit QtPrintDialog(QPrinter& printer) : printer_(printer) {}
  std::optional<int> askCopies() override;

 private:
  QPrinter& printer_;
};

class QtPrinter : public Printer {
 public:
  explicit QtPrinter(QPrinter& printer);
  ~QtPrinter() override;
  void setOrigin(int leftTwips, int topTwips) override;
  void setFont(const QString& family, int points) override;
  void printLine(const QString& text) override;
  void newPage() override;
  bool endDocument() override;

 private:
  bool ensureStarted();

  QPrinter& printer_;
  std::unique_ptr<QPainter> painter_;
  QFont font_;
  double originX_ = 0;
  double originY_ = 0;
  double y_ = 0;
};

}  // namespace dayvane
