// The end of the session: logging out, a shutdown or `systemctl --user stop` (SIGTERM), a closed
// terminal (SIGHUP) and Ctrl+C (SIGINT) save the unsaved changes as Exit does, without a
// question, and end the program. A file another program changed is left as it is, and so is a
// file whose save fails; the reason goes to standard error.
#include <QTest>
#include <csignal>
#include <sys/stat.h>

#include "storage/save_lock.hpp"
#include "services/session_end.hpp"
#include "tests/core/lock_holder_process.hpp"
#include "tests/reliability/bad_files.hpp"
#include "tests/shell/program_fixture.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

class SessionEndTest : public ProgramFixture {
 protected:
  std::vector<std::string> errors;
  ErrorOutput errorOutput = [this](std::string_view text) { errors.emplace_back(text); };

  void SetUp() override {
    writeSettings("events.dat", "30", "False");
    std::ofstream(path("events.dat"), std::ios::binary) << crLfLines({kWedding, kService});
    start();
  }
  // Make Changes, and Delete the first event: an unsaved change.
  void deleteFirstEvent() {
    click("cmdChange");
    mainWindow().selectLine(0);
    messages.answers.push_back(Answer::Yes);
    click("cmdDeleteEvent");
    messages.shown.clear();
    ASSERT_TRUE(program->document().isModified());
  }
  std::string notWritten(const std::string& reason) const {
    return "File not saved\nThe data file " + path("events.dat").string() + " could not be written.\n" + reason;
  }
};

TEST_F(SessionEndTest, eachSignal_savesTheUnsavedChangeAsksNothingAndEndsTheProgram) {
  for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signalNumber);
    SetUp();  // a fresh file and program
    programEnd.exitCodes.clear();
    deleteFirstEvent();
    SessionEnd sessionEnd;
    QObject::connect(&sessionEnd, &SessionEnd::ending, program.get(), [this] { program->endSession(errorOutput); });
    std::raise(signalNumber);  // the handler only writes into its pipe: nothing has run yet
    EXPECT_FALSE(program->hasEnded());
    EXPECT_TRUE(QTest::qWaitFor([this] { return program->hasEnded(); }, 5000)) << "the signal never reached the program";
    EXPECT_EQ(readFile("events.dat"), crLfLines({kService}));
    EXPECT_EQ(programEnd.exitCodes, std::vector<int>{0});
    EXPECT_TRUE(messages.shown.isEmpty()) << "asked " << messages.shown.join(", ").toStdString();
    EXPECT_TRUE(errors.empty());
  }
}

TEST_F(SessionEndTest, withNothingUnsaved_endsWithoutWriting) {
  const auto written = std::filesystem::last_write_time(path("events.dat"));
  program->endSession(errorOutput);
  EXPECT_TRUE(program->hasEnded());
  EXPECT_EQ(programEnd.exitCodes, std::vector<int>{0});
  EXPECT_EQ(std::filesystem::last_write_time(path("events.dat")), written);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SessionEndTest, aFileAnotherProgramChanged_isLeftAsItIsAndStandardErrorSaysWhy) {
  deleteFirstEvent();
  std::ofstream(path("events.dat"), std::ios::binary) << crLfLines({kService});  // a text editor's save
  program->endSession(errorOutput);
  EXPECT_EQ(readFile("events.dat"), crLfLines({kService}));
  EXPECT_EQ(errors, std::vector<std::string>{notWritten("changed by another program")});
  EXPECT_TRUE(messages.shown.isEmpty()) << "asked " << messages.shown.join(", ").toStdString();
  EXPECT_TRUE(program->hasEnded());
  EXPECT_EQ(programEnd.exitCodes, std::vector<int>{1});
}

TEST_F(SessionEndTest, aSaveThatFails_leavesTheFileAsItWasAndStandardErrorSaysWhy) {
  deleteFirstEvent();
  ::chmod(path("events.dat").c_str(), 0444);
  program->endSession(errorOutput);
  EXPECT_EQ(readFile("events.dat"), crLfLines({kWedding, kService}));
  EXPECT_EQ(errors, std::vector<std::string>{notWritten("Permission denied")});
  EXPECT_TRUE(messages.shown.isEmpty()) << "asked " << messages.shown.join(", ").toStdString();
  EXPECT_TRUE(program->hasEnded());
  EXPECT_EQ(programEnd.exitCodes, std::vector<int>{1});
}

// Another program holds the data file's lock: the end of the session waits its bound, gives up,
// says who holds the lock and ends with status 1.
TEST_F(SessionEndTest, aFileLockedByAnotherProgram_isGivenUpAfterTheBoundAndStandardErrorSaysWhy) {
  deleteFirstEvent();
  LockHoldingProcess holder(path("events.dat"));
  program->endSession(errorOutput);
  EXPECT_EQ(readFile("events.dat"), crLfLines({kWedding, kService}));
  EXPECT_EQ(errors, std::vector<std::string>{notWritten("flock (pid " + std::to_string(holder.pid()) +
                                                        ") is using events.dat")});
  EXPECT_EQ(pause.pauses, LockWait::kBound / LockWait::kStep);
  EXPECT_TRUE(messages.shown.isEmpty()) << "asked " << messages.shown.join(", ").toStdString();
  EXPECT_EQ(programEnd.exitCodes, std::vector<int>{1});
}

// A signal while Save File waits for the lock: the wait's pauses run the event loop, so the
// signal is handled; the end of the session's save gives up in turn, and the program ends
// with status 1 and the reason on standard error. The waiting Save File then shows nothing.
TEST_F(SessionEndTest, eachSignalWhileASaveWaitsForTheLock_endsTheProgram) {
  for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signalNumber);
    SetUp();
    programEnd.exitCodes.clear();
    errors.clear();
    pause.pauses = 0;
    deleteFirstEvent();
    LockHoldingProcess holder(path("events.dat"));
    SessionEnd sessionEnd;
    QObject::connect(&sessionEnd, &SessionEnd::ending, program.get(), [this] { program->endSession(errorOutput); });
    pause.during = [signalNumber](int pause) {
      if (pause == 3) std::raise(signalNumber);
    };
    click("cmdSaveFile");
    pause.during = nullptr;
    EXPECT_TRUE(program->hasEnded());
    EXPECT_EQ(programEnd.exitCodes, std::vector<int>{1});
    EXPECT_EQ(errors, std::vector<std::string>{notWritten("flock (pid " + std::to_string(holder.pid()) +
                                                          ") is using events.dat")});
    EXPECT_TRUE(messages.shown.isEmpty()) << "shown after the end: " << messages.shown.join(", ").toStdString();
    EXPECT_EQ(readFile("events.dat"), crLfLines({kWedding, kService}));
  }
}

}  // namespace
