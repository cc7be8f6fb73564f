// The first start: no dayvane.ini in the folder started in nor in the configuration folder of
// a temporary home. The message asks whether to create Dayvane's files there; Yes starts on
// them in the edit view, No and a file that cannot be made end the program.
#include <QPushButton>
#include <QTimer>

#include "editing/event_dialog.hpp"
#include "document/failure_report.hpp"
#include "tests/shell/program_fixture.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

namespace fs = std::filesystem;

const std::string kCar = recordLine("30 Dec 1990", "Car service", "000", '2');

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class FirstStart : public ProgramFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    config = fs::path(home.path().toStdString()) / ".config" / "dayvane";
    firstRun.configDirectory = config;
  }
  // Yes moves the process into the configuration folder; the next test starts where this one did.
  void TearDown() override { fs::current_path(startedIn); }

  void startAnswering(Answer answer) {
    messages.answers = {answer};
    start();
  }
  std::vector<std::string> filesStartedIn() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path().toStdString())) names.push_back(entry.path().string());
    return names;
  }

  const fs::path startedIn = fs::current_path();
  QTemporaryDir home;
  fs::path config;
};

TEST_F(FirstStart, theQuestion_keepsTheHeadlineAndAsksUnderneath_yesTheDefault) {
  startAnswering(Answer::No);
  EXPECT_EQ(messages.shown, QStringList{"Dayvane.ini not found"});
  EXPECT_EQ(messages.defaults, std::vector<Answer>{Answer::Yes});
  ASSERT_EQ(messages.details.size(), 1);
  EXPECT_EQ(messages.details[0], firstStartQuestion(dir.path().toStdString(), firstRun));
  EXPECT_TRUE(messages.details[0].contains(QString::fromStdString(config.string()))) << "the full path";
}

TEST_F(FirstStart, yes_createsTheFilesAndStartsOnThemInTheEditViewReadyForAdd) {
  startAnswering(Answer::Yes);
  EXPECT_FALSE(programEnd.ended());
  EXPECT_EQ(contentsOf(config / "dayvane.ini"), "events.dat\r\n30\r\nFalse\r\n");
  EXPECT_TRUE(fs::exists(config / "events.dat"));
  EXPECT_EQ(fs::file_size(config / "events.dat"), 0u);
  EXPECT_EQ(filesStartedIn(), std::vector<std::string>()) << "nothing is created where it was started";
  EXPECT_EQ(fs::current_path(), config) << "file dialogs open in the folder it works in";

  ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
  EXPECT_TRUE(mainWindow().isVisible());
  EXPECT_TRUE(control<QPushButton>("cmdAddEvent")->isEnabled()) << "the edit view";
  EXPECT_EQ(mainWindow().focusWidget(), control<QPushButton>("cmdAddEvent")) << "Enter adds the first event";
  EXPECT_FALSE(control<QTimer>("Timer1")->isActive()) << "the countdown must not end a new user's first start";
  EXPECT_EQ(program->document().location(), config / "events.dat");

  // The first event goes into the new file.
  click("cmdAddEvent");
  ASSERT_NE(programWindow("frmAddData"), nullptr);
  EXPECT_TRUE(programWindow("frmAddData")->isVisible());
  program->document().add(Event::fromLine(kCar));
  messages.answers = {};
  click("cmdSaveFile");
  EXPECT_EQ(contentsOf(config / "events.dat"), kCar + "\r\n");

  // And a setting changed goes into the new dayvane.ini.
  menuItem("FlashScreenCheck")->trigger();
  EXPECT_EQ(contentsOf(config / "dayvane.ini"), "events.dat\r\n30\r\nTrue\r\n");
  EXPECT_EQ(filesStartedIn(), std::vector<std::string>());
}

TEST_F(FirstStart, yes_keepsALoneDataFileAndStartsOnIt) {
  fs::create_directories(config);
  std::ofstream(config / "events.dat", std::ios::binary) << kCar << "\r\n";
  startAnswering(Answer::Yes);
  EXPECT_EQ(contentsOf(config / "events.dat"), kCar + "\r\n");
  EXPECT_EQ(contentsOf(config / "dayvane.ini"), "events.dat\r\n30\r\nFalse\r\n");
  ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
  ASSERT_FALSE(listLines().isEmpty());
  EXPECT_TRUE(listLines().first().contains("Car service"));
}

TEST_F(FirstStart, no_endsWithStatus1AndCreatesNothing) {
  startAnswering(Answer::No);
  EXPECT_EQ(programEnd.exitCodes, std::vector<int>{1});
  EXPECT_EQ(programWindow<MainWindow>("frmRemind"), nullptr);
  EXPECT_FALSE(fs::exists(config.parent_path()));
  EXPECT_EQ(filesStartedIn(), std::vector<std::string>());
}

// /proc refuses every new folder, to root too.
TEST_F(FirstStart, aFolderThatCannotBeCreated_isNamedWithTheReason_andTheProgramEnds) {
  firstRun.configDirectory = "/proc/dayvane";
  startAnswering(Answer::Yes);
  ASSERT_EQ(messages.shown, QStringList({"Dayvane.ini not found", "Dayvane's files not created"}));
  ASSERT_EQ(messages.details.size(), 2);
  EXPECT_TRUE(messages.details[1].startsWith("/proc/dayvane could not be created.\n")) << messages.details[1].toStdString();
  EXPECT_GT(messages.details[1].section('\n', 1).size(), 0) << "the reason";
  EXPECT_EQ(programEnd.exitCodes, std::vector<int>{1});
  EXPECT_EQ(programWindow<MainWindow>("frmRemind"), nullptr);
}

// Where the configuration folder can never be made, the message says why instead of asking.
TEST_F(FirstStart, aFileWhereTheConfigurationFolderMustGo_isNotOffered) {
  fs::create_directories(config.parent_path().parent_path());
  std::ofstream(config.parent_path()) << "a file\n";
  start();
  EXPECT_EQ(messages.shown, QStringList{"Dayvane.ini not found"});
  EXPECT_EQ(messages.defaults, std::vector<Answer>()) << "no question";
  EXPECT_EQ(programEnd.exitCodes, std::vector<int>{1});
}

}  // namespace
