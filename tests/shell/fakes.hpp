#pragma once
// Scripted stand-ins for the outside world: they answer from a script and record what was asked.
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/outside.hpp"

namespace dayvane::testing {

// Time stands still until a test moves it.
class FakeClock : public Clock {
 public:
  explicit FakeClock(DateTime start) : start_(start) {}
  Date today() const override { return Date{std::chrono::floor<std::chrono::days>(now())}; }
  DateTime now() const override { return start_ + std::chrono::floor<std::chrono::seconds>(elapsed_); }
  void advance(std::chrono::milliseconds by) { elapsed_ += by; }
  void set(DateTime at) {
    start_ = at;
    elapsed_ = {};
  }

 private:
  DateTime start_;
  std::chrono::milliseconds elapsed_{};
};

// Every message box shown, in order, and the answers to give to the questions.
class ScriptedMessages : public MessageBoxes {
 public:
  QStringList shown;             // every text shown, a failure's headline among them
  QStringList details;           // the detail under each failure's headline or question, in order
  std::deque<Answer> answers;
  std::vector<Answer> defaults;  // the default button of each Yes/No question

  void inform(const QString& text) override { shown << text; }
  void reportFailure(const QString& headline, const QString& detail) override {
    shown << headline;
    details << detail;
  }
  Answer askYesNo(const QString& text, Answer defaultButton, const QString& detail) override {
    shown << text;
    if (!detail.isEmpty()) details << detail;
    defaults.push_back(defaultButton);
    return next();
  }
  Answer askYesNoCancel(const QString& text) override {
    shown << text;
    return next();
  }

 private:
  Answer next() {
    if (answers.empty()) throw std::logic_error("a question was asked that the test did not script");
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

class ScriptedFileDialogs : public FileDialogs {
 public:
  std::vector<FileDialogRequest> opened;  // every open dialog shown
  std::vector<FileDialogRequest> saved;   // every save dialog shown
  std::deque<std::optional<QString>> choices;  // nullopt = the user cancelled

  std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override {
    opened.push_back(request);
    return next();
  }
  std::optional<QString> chooseFileToSave(const FileDialogRequest& request) override {
    saved.push_back(request);
    return next();
  }

 private:
  std::optional<QString> next() {
    if (choices.empty()) throw std::logic_error("a file dialog was shown that the test did not script");
    auto choice = choices.front();
    choices.pop_front();
    return choice;
  }
};

class ScriptedPrintDialog : public PrintDialog {
 public:
  int shown = 0;
  QString documentName;           // as the last print named it
  std::optional<int> copies = 1;  // nullopt = cancelled
  std::optional<int> askCopies(const QString& name) override {
    ++shown;
    documentName = name;
    return copies;
  }
};

// What was printed: pages of lines, with the set-up that preceded each page's lines.
class RecordingPrinter : public Printer {
 public:
  struct Page {
    QStringList lines;
    int originLeft = -1, originTop = -1;
    QString fontFamily;
    int fontPoints = 0;
  };
  std::vector<Page> pages;
  int documentsEnded = 0;

  void setOrigin(int left, int top) override {
    current().originLeft = left;
    current().originTop = top;
  }
  void setFont(const QString& family, int points) override {
    current().fontFamily = family;
    current().fontPoints = points;
  }
  void printLine(const QString& text) override { current().lines << text; }
  void newPage() override { pages.emplace_back(); }
  bool endDocument() override {
    ++documentsEnded;
    return true;
  }

 private:
  Page& current() {
    if (pages.empty()) pages.emplace_back();
    return pages.back();
  }
};

class RecordingProgramEnd : public ProgramEnd {
 public:
  std::vector<int> exitCodes;
  void endProgram(int exitCode) override { exitCodes.push_back(exitCode); }
  bool ended() const { return !exitCodes.empty(); }
};

// A user systemd manager that does what it is asked, or refuses with `refusal`, and records
// every call ("enable dayvane-reminder.timer"). Given its unit folder, enabling and disabling
// a timer make and remove its link there, as systemd does.
class RecordingSystemd : public UserSystemd {
 public:
  bool running = true;
  std::optional<std::string> refusal;  // the reason every call but isRunning() gives
  std::vector<std::string> calls;
  std::filesystem::path unitFolder;

  bool isRunning() override { return running; }
  ServiceDone reload() override { return answer("reload"); }
  ServiceDone enableUnitFiles(const std::vector<std::string>& units) override {
    ServiceDone done = answer("enable", units);
    if (!done && !unitFolder.empty()) {
      for (const std::string& unit : units) {
        std::filesystem::create_directories(unitFolder / "timers.target.wants");
        std::filesystem::create_symlink(unitFolder / unit, unitFolder / "timers.target.wants" / unit);
      }
    }
    return done;
  }
  ServiceDone disableUnitFiles(const std::vector<std::string>& units) override {
    ServiceDone done = answer("disable", units);
    if (!done && !unitFolder.empty())
      for (const std::string& unit : units) std::filesystem::remove(unitFolder / "timers.target.wants" / unit);
    return done;
  }
  ServiceDone startUnit(const std::string& unit) override { return answer("start", {unit}); }
  ServiceDone stopUnit(const std::string& unit) override { return answer("stop", {unit}); }

 private:
  ServiceDone answer(std::string call, const std::vector<std::string>& units = {}) {
    for (const std::string& unit : units) call += " " + unit;
    calls.push_back(call);
    if (refusal) return ServiceFailure{*refusal};
    return std::nullopt;
  }
};

// The whole outside world scripted, for one copy of the program: its clock stands at
// 30 Dec 2000, 9:00 until a test moves it.
// A pause that takes no time: the events come in as in a real one (a signal to end the
// program among them), and a save waiting for a held lock passes its bound at once.
class InstantPause : public Pause {
 public:
  int pauses = 0;
  std::function<void(int pause)> during;  // what happens meanwhile in the world, by pause
  void wait(std::chrono::milliseconds) override {
    ++pauses;
    if (during) during(pauses);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
};

struct ScriptedOutside {
  FakeClock clock{std::chrono::local_days{std::chrono::year{2000} / 12 / 30} + std::chrono::hours{9}};
  ScriptedMessages messages;
  ScriptedFileDialogs fileDialogs;
  ScriptedPrintDialog printDialog;
  RecordingPrinter printer;
  RecordingProgramEnd programEnd;
  RecordingSystemd systemd;
  InstantPause pause;
  // A long reading's progress dialog shows only where a test asks for it.
  std::chrono::milliseconds progressAfter = std::chrono::hours{1};
  // No module loads unless a test names the folder they are built in.
  std::filesystem::path moduleFolder;

  // The working folder of each program made, which lives as long as this outside world.
  std::deque<WorkingFolder> workingFolders;

  Outside outside(const std::filesystem::path& workingDirectory, const FirstRun& firstRun) {
    return Outside{clock,   messages, fileDialogs, printDialog,
                   printer, programEnd, systemd, workingFolders.emplace_back(workingDirectory),
                   firstRun, pause,    {},          progressAfter,
                   moduleFolder};
  }
};

}  // namespace dayvane::testing
