#pragma once
// A program started in a temporary working directory, with the outside world scripted.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "windows/main_window.hpp"
#include "app/program.hpp"
#include "tests/shell/fakes.hpp"

QT_BEGIN_NAMESPACE
// Readable failures for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& lines, std::ostream* out) {
  *out << "{";
  for (const QString& line : lines) *out << "\n  \"" << line.toStdString() << '"';
  *out << "}";
}
QT_END_NAMESPACE

namespace dayvane::testing {

inline DateTime at(std::chrono::year_month_day day, std::chrono::seconds timeOfDay = std::chrono::hours{9}) {
  return std::chrono::local_days{day} + timeOfDay;
}

// A record line in its 55 columns.
inline std::string recordLine(const std::string& date, const std::string& event, const std::string& days,
                              char type) {
  std::string text = event;
  text.resize(30, ' ');
  return date + "   " + text + "   " + days + "    " + type;
}

// The document's events as their stored lines.
inline std::vector<std::string> eventLines(const Document& document) {
  std::vector<std::string> lines;
  for (int i = 0; i < document.count(); ++i) lines.push_back(document.event(i).line);
  return lines;
}

// The program's window of that name, found as the desktop would list it; none when not made.
template <class T = QWidget>
T* programWindow(const char* objectName) {
  for (QWidget* shown : QApplication::topLevelWidgets())
    if (shown->objectName() == QLatin1String(objectName))
      if (T* found = qobject_cast<T*>(shown)) return found;
  return nullptr;
}

// The window of that name made since `before` was listed: with two programs in one test, the
// newer one's.
template <class T = QWidget>
T* programWindowMadeSince(const QWidgetList& before, const char* objectName) {
  for (QWidget* shown : QApplication::topLevelWidgets())
    if (shown->objectName() == QLatin1String(objectName) && !before.contains(shown))
      if (T* found = qobject_cast<T*>(shown)) return found;
  return nullptr;
}

// An event text in its thirty positions.
inline std::string padded(const std::string& event) {
  std::string text = event;
  text.resize(30, ' ');
  return text;
}

class ProgramFixture : public ::testing::Test, protected ScriptedOutside {
 protected:
  QTemporaryDir dir;
  std::unique_ptr<Program> program;
  // A user whose configuration folder, /home/ann/.config/dayvane, holds no settings file either.
  FirstRun firstRun{"/usr/share/dayvane/examples", "/home/ann/.config/dayvane",
                    "mkdir -p ~/.config/dayvane && cp -n /usr/share/dayvane/examples/dayvane.ini "
                    "/usr/share/dayvane/examples/events.dat ~/.config/dayvane/"};

  std::filesystem::path path(const std::string& name) const {
    return std::filesystem::path(dir.path().toStdString()) / name;
  }
  // A file of the working directory with its full path, as messages name it.
  QString fullName(const std::string& name) const { return QString::fromStdString(path(name).string()); }

  // Writes a file of CR LF lines into the working directory.
  void writeFile(const std::string& name, const std::vector<std::string>& lines) const {
    std::ofstream out(path(name), std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
  }

  std::string readFile(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  void writeSettings(const std::string& dataFile, const std::string& timer, const std::string& flash) const {
    writeFile("dayvane.ini", {dataFile, timer, flash});
  }

  Program& start() {
    program = std::make_unique<Program>(outside(dir.path().toStdString(), firstRun));
    program->start();
    return *program;
  }

  MainWindow& mainWindow() { return *programWindow<MainWindow>("frmRemind"); }

  template <class T = QWidget>
  T* control(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found) ADD_FAILURE() << "no control named " << name;
    return found;
  }
  template <class T = QWidget>
  T* control(const char* name) { return control<T>(programWindow<MainWindow>("frmRemind"), name); }

  QAction* menuItem(const char* name) { return control<QAction>(name); }
  // The list's lines as it shows them, blank ones included.
  QStringList listLines() {
    QStringList lines;
    const QAbstractItemModel* shown = control<QListView>("lstRemind")->model();
    for (int row = 0; row < shown->rowCount(); ++row) lines << shown->index(row, 0).data().toString();
    return lines;
  }
  QString labelText(const char* name) { return control<QLabel>(name)->text(); }
  void click(const char* name) { control<QAbstractButton>(name)->click(); }
  void click(QWidget* window, const char* name) { control<QAbstractButton>(window, name)->click(); }

  // A caption is cut off when the part of its control that its window shows is narrower than
  // the caption needs (or, for a label that wraps its words, lower).
  static void expectCaptionFits(const QWidget* control) {
    const int shown = std::min(control->width(), control->parentWidget()->width() - control->x());
    const auto* label = qobject_cast<const QLabel*>(control);
    if (label && label->wordWrap())
      EXPECT_LE(label->heightForWidth(shown), label->height()) << label->objectName().toStdString() << " is cut off";
    else
      EXPECT_LE(control->sizeHint().width(), shown) << control->objectName().toStdString() << " is cut off";
  }
};

}  // namespace dayvane::testing
