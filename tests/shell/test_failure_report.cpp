// How a failure is reported: the headline, then which file and why, in the box and on
// standard error alike.
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <optional>
#include <fstream>
#include <string>

#include "document/failure_report.hpp"
#include "windows/qt_outside.hpp"
#include "tests/shell/program_fixture.hpp"

using namespace dayvane;

namespace {

// Shared first-run setup: the examples folder, the configuration folder (configDirectory) and the
// copy command (command). Several expected texts end with this command verbatim, so changing it
// changes them all.
const FirstRun kFirstRun{"/usr/share/dayvane/examples", "/home/ann/.config/dayvane",
                         "mkdir -p ~/.config/dayvane && cp -n /usr/share/dayvane/examples/dayvane.ini "
                         "/usr/share/dayvane/examples/events.dat ~/.config/dayvane/"};

// The second row passes a path with ".." and expects it resolved, so reported paths are normalized
// before they are shown. A reason, when one is given, always follows on its own line after the
// sentence.
TEST(FailureReport, theDetailNamesTheFileAndPutsAKnownReasonOnALineOfItsOwn) {
  struct Row { QString detail; QString expected; };
  // The howToBegin rows cover three cases. With no configuration folder and no command, the advice
  // is to copy the examples into the folder started in. With kFirstRun, a line saying the
  // configuration folder has no settings either comes first. When the folder started in is the
  // configuration folder itself, that line is dropped, even with a trailing slash.
  const std::vector<Row> rows = {
      {fileNotRead(FileKind::Data, "/home/ann/Events/events.dat"),
       "The data file /home/ann/Events/events.dat could not be read."},
      {fileNotRead(FileKind::Data, "/home/ann/Events/../events.dat", "Permission denied"),
       "The data file /home/ann/events.dat could not be read.\nPermission denied"},
      {fileNotWritten(FileKind::Settings, "/home/ann/Events/dayvane.ini"),
       "The settings file /home/ann/Events/dayvane.ini could not be written."},
      {fileNotWritten(FileKind::Data, "/media/usb/events.dat", "No space left on device"),
       "The data file /media/usb/events.dat could not be written.\nNo space left on device"},
      {namedDataFileNotRead("/home/ann/Events/events.dat", "/home/ann/Events/dayvane.ini", "more than 1000 lines"),
       "The data file /home/ann/Events/events.dat, named in /home/ann/Events/dayvane.ini, could not be read.\n"
       "more than 1000 lines"},
      {howToBegin("/home/ann/Events", {"/usr/share/dayvane/examples", {}, {}}),
       "To begin, copy dayvane.ini and events.dat from /usr/share/dayvane/examples into /home/ann/Events, "
       "then start Dayvane there again."},
      {howToBegin("/home/ann/Events", kFirstRun),
       "There is none in /home/ann/.config/dayvane either.\n"
       "To begin, copy the sample files into /home/ann/.config/dayvane, then start Dayvane again:\n" +
           QString::fromStdString(kFirstRun.command)},
      {howToBegin("/home/ann/.config/dayvane/", kFirstRun),
       "To begin, copy the sample files into /home/ann/.config/dayvane, then start Dayvane again:\n" +
           QString::fromStdString(kFirstRun.command)},
  };
  for (const Row& row : rows) EXPECT_EQ(row.detail, row.expected);
}

// The help for beginning is appended only for the missing-file case. The second call has a folder
// standing at the settings path, and its text stops at the reason.
TEST(FailureReport, onlyAMissingSettingsFileSaysHowToBegin) {
  QTemporaryDir dir;
  const std::filesystem::path settings = std::filesystem::path(dir.path().toStdString()) / "dayvane.ini";
  // This prefix is shared by both expectations; only what follows the reason differs between them.
  const QString notRead = QStringLiteral("The settings file ") + dir.path() + QStringLiteral("/dayvane.ini could not be read.");
  EXPECT_EQ(settingsFileNotReadAtStart(settings, "No such file or directory", kFirstRun),
            notRead + QStringLiteral("\nNo such file or directory\n") + howToBegin(dir.path().toStdString(), kFirstRun));
  std::filesystem::create_directory(settings);  // there, but not a file that can be read
  EXPECT_EQ(settingsFileNotReadAtStart(settings, "not a regular file", kFirstRun),
            notRead + QStringLiteral("\nnot a regular file"));
}

// What stands in the way is named, with its full path, and the help given is one that works.
TEST(FailureReport, aStartWithoutSettingsNamesTheRealProblem) {
  // The temporary folder is the base of both cases. "gone" inside it is never created, so it plays
  // the part of a folder started in that has since been deleted.
  QTemporaryDir dir;
  const std::filesystem::path folder = dir.path().toStdString();
  const QString examples = QStringLiteral("/usr/share/dayvane/examples");
  // This is the fallback advice naming the folder started in. When the configuration folder cannot
  // be used, howToBegin ends with it instead of with the copy command.
  const QString intoFolderStartedIn = QStringLiteral("To begin, copy dayvane.ini and events.dat from ") + examples +
                                      QStringLiteral(" into ") + dir.path() +
                                      QStringLiteral("/gone, then start Dayvane there again.");

  // $XDG_CONFIG_HOME naming a file: no configuration folder can be made there.
  std::ofstream(folder / "config");
  // The configuration folder lies under a regular file, so it can never be created. The command
  // here is a placeholder and does not appear in the expected text.
  const FirstRun underAFile{examples.toStdString(), folder / "config" / "dayvane", "mkdir -p …"};
  // The expected text first names the blocking path and why it blocks, then falls back to the
  // advice for the folder started in.
  EXPECT_EQ(howToBegin(folder / "gone", underAFile),
            QStringLiteral("There is no configuration folder ") + dir.path() + QStringLiteral("/config/dayvane: ") +
                dir.path() + QStringLiteral("/config is a file, not a folder.\n") + intoFolderStartedIn);

  // The folder started in, deleted since: the settings file is named in full, and so is the folder.
  EXPECT_EQ(settingsFileNotReadAtStart(folder / "gone" / "dayvane.ini", "No such file or directory", kFirstRun),
            QStringLiteral("The settings file ") + dir.path() +
                QStringLiteral("/gone/dayvane.ini could not be read.\nNo such file or directory\n"
                               "Dayvane was started in ") +
                dir.path() + QStringLiteral("/gone, which no longer exists.\n") +
                howToBegin(folder / "gone", kFirstRun));
}

// The samples suffix is expected only when the FirstRun has examples and a command; the third row,
// with both empty, ends at the question.
TEST(FailureReport, theFirstStartAsksToCreateTheFilesInTheConfigurationFolder) {
  const QString samples = QStringLiteral("\n\nTo start from the sample files instead, answer No, copy them and start "
                                         "Dayvane again:\n") +
                          QString::fromStdString(kFirstRun.command);
  struct Row { QString question; QString expected; };
  const std::vector<Row> rows = {
      {firstStartQuestion("/home/ann/Events", kFirstRun),
       "There is no dayvane.ini in /home/ann/Events, nor in /home/ann/.config/dayvane.\n"
       "Create Dayvane's files in /home/ann/.config/dayvane and start with an empty list?" + samples},
      {firstStartQuestion("/home/ann/.config/dayvane/", kFirstRun),
       "There is no dayvane.ini in /home/ann/.config/dayvane.\n"
       "Create Dayvane's files in /home/ann/.config/dayvane and start with an empty list?" + samples},
      {firstStartQuestion("/home/ann/Events", {"", "/home/ann/.config/dayvane", ""}),
       "There is no dayvane.ini in /home/ann/Events, nor in /home/ann/.config/dayvane.\n"
       "Create Dayvane's files in /home/ann/.config/dayvane and start with an empty list?"},
  };
  for (const Row& row : rows) EXPECT_EQ(row.question, row.expected);
  // failureText puts the headline on the first line and the detail directly beneath it.
  EXPECT_TRUE(failureText("Dayvane.ini not found", rows[0].question).startsWith("Dayvane.ini not found\nThere is no"));
}

// Each call of the output adds a line break, so the collected string shows the exact lines
// written. An empty detail produces no blank line: the second failure contributes only its
// headline.
TEST(FailureReport, standardErrorGetsTheHeadlineThenTheDetail) {
  std::string errors;
  const ErrorOutput collect = [&errors](std::string_view text) { (errors += text) += '\n'; };
  writeFailure(collect, "File not saved", "The data file /home/ann/events.dat could not be written.");
  writeFailure(collect, "Settings not saved", "");
  EXPECT_EQ(errors,
            "File not saved\nThe data file /home/ann/events.dat could not be written.\nSettings not saved\n");
}

TEST(MessageBox, isTitledDayvaneWithTheHeadlineAboveTheDetail) {
  const auto box = makeMessageBox(QMessageBox::Warning, "File not opened", "The data file /tmp/<x>.dat could not be read.",
                                  QMessageBox::Ok, QMessageBox::Ok);
  EXPECT_EQ(box->windowTitle(), "Dayvane");
  EXPECT_EQ(box->text(), "File not opened");
  EXPECT_EQ(box->informativeText(), "The data file /tmp/<x>.dat could not be read.");
  EXPECT_EQ(box->textFormat(), Qt::PlainText) << "a path is never read as markup";
}

// A label counts as copyable when its interaction flags include mouse selection. Both the headline
// and the detail must be among those labels.
TEST(MessageBox, letsTheUserSelectTheHeadlineAndTheDetailToCopyThem) {
  const auto box = makeMessageBox(QMessageBox::Warning, "Dayvane.ini not found", "mkdir -p ~/.config/dayvane && cp -n …",
                                  QMessageBox::Ok, QMessageBox::Ok);
  QStringList selectable;
  for (const QLabel* label : box->findChildren<QLabel*>())
    if (label->textInteractionFlags() & Qt::TextSelectableByMouse) selectable << label->text();
  EXPECT_TRUE(selectable.contains("Dayvane.ini not found"));
  EXPECT_TRUE(selectable.contains("mkdir -p ~/.config/dayvane && cp -n …"));
}

TEST(MessageBox, aQuestionStartsOnItsDefaultButton) {
  // Both Yes and No are tried as the default, so a box that always defaults to one of them fails.
  for (const auto defaultButton : {QMessageBox::Yes, QMessageBox::No}) {
    const auto box = makeMessageBox(QMessageBox::Question, "Do you really want to delete the selected event?", "",
                                    QMessageBox::Yes | QMessageBox::No, defaultButton);
    // defaultButton() returns a QPushButton while button() returns a QAbstractButton, so one side
    // is cast to let the pointers be compared.
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(defaultButton));
    EXPECT_EQ(box->windowTitle(), "Dayvane");
  }
}

// The box a call shows, read as soon as it is open, then answered with its default button.
struct OpenBox {
  // This stays empty when no message box was found, which is how a caller tells that the box was
  // seen at all.
  std::optional<QMessageBox::Icon> icon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  int detailWidth = 0;    // the detail's width as laid out in the box
  int lastLineWidth = 0;  // what the detail's last line needs to stay on one line
  bool wrapped = false;   // the detail takes more lines than it has
};

// The zero-delay timer is queued before show() is called. It fires inside the modal event loop
// that show() enters, while show() is still blocked, so seen is still in scope when the lambda
// fills it.
OpenBox openBoxOf(const std::function<void()>& show) {
  OpenBox seen;
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {  // nothing to read: close whatever is open, and the test fails on what it did not see
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* open = qobject_cast<QMessageBox*>(window); open && open->isVisible()) open->reject();
      return;
    }
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    seen.defaultButton = box->standardButton(box->defaultButton());
    // The detail is the label Qt's message box names for its informative text. If it is absent,
    // the width fields stay 0.
    if (const auto* detail = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
      // What of the detail lies inside the box, and whether it is laid out on more lines than
      // it has.
      seen.detailWidth = std::min(detail->width(), box->width() - detail->mapTo(box, QPoint(0, 0)).x());
      // This is the pixel width of the text after its last line break, in the label's own font.
      seen.lastLineWidth = detail->fontMetrics().horizontalAdvance(detail->text().split(QLatin1Char('\n')).last());
      // The height at the laid-out width is compared with the height at an effectively unlimited
      // width. A taller result means at least one line wraps.
      seen.wrapped = detail->heightForWidth(detail->width()) > detail->heightForWidth(100'000);
    }
    // Clicking the default button ends the modal loop so show() returns. Every box opened this way
    // is therefore answered with its default.
    box->defaultButton()->click();
  });
  show();
  return seen;
}

TEST(MessageBoxes, eachKindShowsTheStandardIconOfItsKind_withItsButtonsAndDefault) {
  // The text sink passed in discards whatever it is given, so nothing is collected here.
  QtMessageBoxes boxes([](std::string_view) {});
  // The calls go through the MessageBoxes interface, as the program makes them.
  MessageBoxes& messages = boxes;
  struct Row {
    const char* kind;
    std::function<void()> show;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
  };
  const std::vector<Row> rows = {
      {"inform", [&] { messages.inform("Data File Saved"); }, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok},
      {"a failure with its reason",
       [&] { messages.reportFailure("File not opened", "The data file /tmp/x.dat could not be read."); },
       QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok},
      {"a question", [&] { messages.askYesNo("Do you really want to delete the selected event?", Answer::No); },
       QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
      {"a question that can be cancelled", [&] { messages.askYesNoCancel("Save changes to events.dat?"); },
       QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes}};
  // Each kind opens its own box, which openBoxOf reads and then closes before the next row runs.
  for (const Row& row : rows) {
    const OpenBox seen = openBoxOf(row.show);
    EXPECT_EQ(seen.icon, row.icon) << row.kind;
    EXPECT_EQ(seen.buttons, row.buttons) << row.kind;
    EXPECT_EQ(seen.defaultButton, row.defaultButton) << row.kind;
  }
}

TEST(MessageBoxes, theFirstStartQuestion_showsTheCopyCommandOnOneLine) {
  // The one-line check depends on screen width; below 1280 pixels the test stops rather than
  // failing on a narrower layout.
  ASSERT_GE(QGuiApplication::primaryScreen()->availableGeometry().width(), 1280)
      << "a laptop's screen, as tests/shell/CMakeLists.txt gives this test";
  QtMessageBoxes boxes([](std::string_view) {});
  MessageBoxes& messages = boxes;
  const QString question = firstStartQuestion("/home/ann/Documents", kFirstRun);
  // The question must end with the command, so the last line openBoxOf measures is the command
  // itself.
  ASSERT_TRUE(question.endsWith(QString::fromStdString(kFirstRun.command)));
  // Yes is the default, so the box is closed with Yes.
  const OpenBox seen = openBoxOf([&] { messages.askYesNo("Dayvane.ini not found", Answer::Yes, question); });
  // Without a seen box the width checks below would compare zeros, so the test stops here.
  ASSERT_TRUE(seen.icon.has_value()) << "the box was seen";
  EXPECT_GT(seen.lastLineWidth, 0);
  // A last line wider than the visible detail would be cut off at the box's edge.
  EXPECT_LE(seen.lastLineWidth, seen.detailWidth) << "the box cuts the command off";
  EXPECT_FALSE(seen.wrapped) << "the command wraps";
}

}  // namespace
