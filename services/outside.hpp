#pragma once
// Everything the program asks of the world outside it. Production answers through Qt;
// tests hand in scripted fakes, so no test waits on a real dialog or on the wall clock.
#include <QString>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "core/date_patterns.hpp"
#include "core/failure_text.hpp"  // FirstRun
#include "core/working_folder.hpp"
#include "services/desktop_services.hpp"

namespace dayvane {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date today() const = 0;
  virtual DateTime now() const = 0;
};

enum class Answer { Ok, Yes, No, Cancel };

// Message boxes carry a text and no title of their own.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual void inform(const QString& text) = 0;
  // A failure: the program's own text as the headline, and underneath what went wrong and
  // where (document/failure_report.hpp). It goes to standard error too.
  virtual void reportFailure(const QString& headline, const QString& detail) = 0;
  // A question; a non-empty detail says, under it, what failed and where (and goes to standard
  // error too, as a failure's does).
  virtual Answer askYesNo(const QString& text, Answer defaultButton = Answer::Yes, const QString& detail = {}) = 0;
  virtual Answer askYesNoCancel(const QString& text) = 0;
};

struct FileDialogRequest {
  QString title;
  QString filter;  // "Description (*.ext)|*.ext|…": pairs of description and pattern
  QString initialName;
  QString folder = {};  // where the dialog opens, when no initial name says; empty: the working folder
};

// Nothing when the user cancelled; otherwise the chosen name, which may be empty.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  virtual std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) = 0;
  virtual std::optional<QString> chooseFileToSave(const FileDialogRequest& request) = 0;
};

// The print dialog titled "Print": the number of copies, or nothing when cancelled.
// `documentName` is the data file's name (events.dat): it names the print job, and printing to
// a file proposes a PDF named after it (document_file_proposal.hpp).
class PrintDialog {
 public:
  virtual ~PrintDialog() = default;
  virtual std::optional<int> askCopies(const QString& documentName) = 0;
};

// One print job: the page set-up and its lines, page by page.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual void setOrigin(int leftTwips, int topTwips) = 0;
  virtual void setFont(const QString& family, int points) = 0;
  virtual void printLine(const QString& text) = 0;
  virtual void newPage() = 0;
  virtual bool endDocument() = 0;
};

// The password for a user on a server, asked for each time it is needed where no keyring can
// keep it: typed as dots; nothing when the user cancelled.
class PasswordPrompt {
 public:
  virtual ~PasswordPrompt() = default;
  virtual std::optional<QString> askPassword(const QString& server, const QString& user) = 0;
};

class ProgramEnd {
 public:
  virtual ~ProgramEnd() = default;
  virtual void endProgram(int exitCode) = 0;
};

// A moment's wait while the windows stay alive: they repaint, and a signal to end the program
// is handled; what the user types or clicks waits until after it. A save waits for a lock
// another program holds on its file in such moments.
class Pause {
 public:
  virtual ~Pause() = default;
  virtual void wait(std::chrono::milliseconds moment) = 0;
};

struct Outside {
  Clock& clock;
  MessageBoxes& messages;
  FileDialogs& fileDialogs;
  PrintDialog& printDialog;
  Printer& printer;
  ProgramEnd& programEnd;
  UserSystemd& userSystemd;  // for the daily reminder
  WorkingFolder& workingFolder;  // where the settings file is read from; the first start moves it
  FirstRun firstRun;
  Pause& pause;
  // The program the autostart entry and the daily reminder start (`dayvane` itself, not the
  // windows program running in its process); empty: the running program.
  std::filesystem::path program = {};
  // How long a long piece of work (reading an address book) runs before its progress dialog
  // shows; tests make it show at once.
  std::chrono::milliseconds progressAfter{500};
  // The folder the program's modules are loaded from (services/private_module.hpp), the private
  // folder beside the windows program; empty: none can be loaded.
  std::filesystem::path moduleFolder = {};
};

}  // namespace dayvane
