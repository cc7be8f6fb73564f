#pragma once
// The outside world as the running program meets it, through Qt.
#include "shell/outside.hpp"

class QPrinter;

namespace dayvane {

class SystemClock : public Clock {
 public:
  Date today() const override;
  DateTime now() const override;
};

class QtMessageBoxes : public MessageBoxes {
 public:
  void inform(const QString& text) override;
  Answer askYesNo(const QString& text, Answer defaultButton) override;
  Answer askYesNoCancel(const QString& text) override;
};

class QtFileDialogs : public FileDialogs {
 public:
  std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override;
  std::optional<QString> chooseFileToSave(const FileDialogRequest& request) override;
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
