#pragma once
// The outside world as the running program meets it, through Qt.
#include <QMessageBox>
#include <memory>

#include "core/error_output.hpp"
#include "services/outside.hpp"

class QPrinter;

namespace dayvane {

class SystemClock : public Clock {
 public:
  Date today() const override;
  DateTime now() const override;
};

class QtMessageBoxes : public MessageBoxes {
 public:
  explicit QtMessageBoxes(ErrorOutput errors) : errors_(std::move(errors)) {}
  void inform(const QString& text) override;
  void reportFailure(const QString& headline, const QString& detail) override;
  Answer askYesNo(const QString& text, Answer defaultButton, const QString& detail) override;
  Answer askYesNoCancel(const QString& text) override;

 private:
  ErrorOutput errors_;
};

// The box a message shows, made but not yet run: titled "Dayvane", the icon of its kind
// (Information, Warning for a failure, Question), the text, the detail (if any) underneath, and
// the buttons with their default.
std::unique_ptr<QMessageBox> makeMessageBox(QMessageBox::Icon icon, const QString& text, const QString& detail,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton);

class QtFileDialogs : public FileDialogs {
 public:
  std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override;
  std::optional<QString> chooseFileToSave(const FileDialogRequest& request) override;
};

// The event loop runs for the moment, without the user's input (which comes after it).
class EventLoopPause : public Pause {
 public:
  void wait(std::chrono::milliseconds moment) override;
};

class QtProgramEnd : public ProgramEnd {
 public:
  void endProgram(int exitCode) override;
  bool ended() const { return ended_; }
  int exitCode() const { return exitCode_; }

 private:
  bool ended_ = false;
  int exitCode_ = 0;
};

// "Data Files (*.dat)|*.dat|…" as Qt's file dialogs want it: "Data Files (*.dat);;…".
QString qtFileFilter(const QString& pairs);

}  // namespace dayvane
