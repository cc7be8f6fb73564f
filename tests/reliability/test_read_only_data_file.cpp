// A data file the user may not write: saving says so, the changes stay in memory, and Save As
// puts them in another file.
#include <sys/stat.h>

#include "tests/reliability/bad_files.hpp"
#include "tests/shell/program_fixture.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

class ReadOnlyDataFile : public ProgramFixture {
 protected:
  void SetUp() override {
    writeSettings("events.dat", "30", "False");
    std::ofstream(path("events.dat"), std::ios::binary) << crLfLines({kWedding, kService});
    ::chmod(path("events.dat").c_str(), 0444);
    start();
    // Delete the first event in the edit view: an unsaved change.
    click("cmdChange");
    mainWindow().selectLine(0);
    messages.answers.push_back(Answer::Yes);
    click("cmdDeleteEvent");
    messages.shown.clear();
  }
};

TEST_F(ReadOnlyDataFile, saveSaysFileNotSavedAndKeepsTheChangeInMemory) {
  click("cmdSaveFile");
  EXPECT_EQ(messages.shown, QStringList{"File not saved"});
  EXPECT_EQ(messages.details,
            QStringList{QStringLiteral("The data file ") + fullName("events.dat") +
                        QStringLiteral(" could not be written.\nPermission denied")});
  EXPECT_EQ(readFile("events.dat"), crLfLines({kWedding, kService}));
  EXPECT_EQ(program->document().event(0).line, kService);
  EXPECT_EQ(program->document().count(), 1);
  EXPECT_TRUE(program->document().isModified());
  EXPECT_FALSE(programEnd.ended());
}

TEST_F(ReadOnlyDataFile, theChangesCanThenBeSavedElsewhere) {
  click("cmdSaveFile");
  std::ofstream(path("elsewhere.dat"), std::ios::binary) << crLfLines({"to be replaced"});
  fileDialogs.choices.push_back(QString::fromStdString(path("elsewhere.dat").string()));
  menuItem("SaveFileAs")->trigger();

  EXPECT_EQ(messages.shown.back(), "Data file saved.  Default data file location NOT updated");
  EXPECT_EQ(readFile("elsewhere.dat"), crLfLines({kService}));
  EXPECT_EQ(readFile("events.dat"), crLfLines({kWedding, kService}));
  EXPECT_FALSE(program->document().isModified());
}

}  // namespace
