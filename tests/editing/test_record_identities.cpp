// Each event's UID in an export: the one earlier versions gave it while its record is unchanged,
// and the same after the record is renamed, saved and the program started again.
#include <regex>

#include "tests/editing/editing_fixture.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

// The UIDs an export gave these records before records kept their identities.
const std::string kAlphaUid = "56979f3609ba7c14-0@dayvane";
const std::string kBetaUid = "b1c0cf9e009e4d11-0@dayvane";
const std::string kSecondAlphaUid = "56979f3609ba7c14-1@dayvane";
// A hash with leading zeros keeps them: sixteen digits always.
const std::string kLeadingZeros = recordLine("05 Jun 1975", "Gamma 276", "014", '1');
const std::string kLeadingZerosUid = "00f13a56aa717882-0@dayvane";

class RecordIdentitiesTest : public EditingFixture {
 protected:
  RecordIdentitiesTest() { moduleFolder = DAYVANE_MODULE_FOLDER; }  // the export's

  // File > Export Calendar… into events.ics: the UIDs and summaries in file order.
  std::vector<std::pair<std::string, std::string>> exported() {
    fileDialogs.choices.push_back(fullName("events.ics"));
    menuItem("ExportCalendar")->trigger();
    messages.shown.clear();
    const std::string text = readFile("events.ics");
    std::vector<std::pair<std::string, std::string>> events;
    static const std::regex uidThenSummary("UID:([^\r]*)\r\n[\\s\\S]*?SUMMARY:([^\r]*)\r\n");
    for (auto match = std::sregex_iterator(text.begin(), text.end(), uidThenSummary); match != std::sregex_iterator();
         ++match)
      events.emplace_back((*match)[1], (*match)[2]);
    return events;
  }
  void rename(int line, const QString& text) {
    edit(line);
    typeEvent(changeDialog(), text);
    clickIn(changeDialog(), "cmdUpdateRecord");
  }
  void restart() {
    program.reset();
    start();
  }
};

using Exported = std::vector<std::pair<std::string, std::string>>;

TEST_F(RecordIdentitiesTest, unchangedRecords_keepTheUidsEarlierExportsGave) {
  startInEditView({kAlpha, kBeta, kAlpha, kLeadingZeros});
  EXPECT_EQ(exported(), (Exported{{kAlphaUid, "Alpha"},
                                  {kBetaUid, "Beta"},
                                  {kSecondAlphaUid, "Alpha"},
                                  {kLeadingZerosUid, "Gamma 276"}}));
  click("cmdSaveFile");
  EXPECT_FALSE(std::filesystem::exists(path("identities.txt"))) << "nothing differs from the contents' UIDs";
}

TEST_F(RecordIdentitiesTest, aRenamedRecord_keepsItsUid_afterASaveAndAStart) {
  startInEditView({kAlpha, kBeta});
  rename(0, QStringLiteral("Alpha and Omega"));
  EXPECT_EQ(exported(), (Exported{{kAlphaUid, "Alpha and Omega"}, {kBetaUid, "Beta"}}));

  // A new record with the renamed one's old contents is another event.
  program->document().add(Event::fromLine(kAlpha));
  const Exported withNew = exported();
  ASSERT_EQ(withNew.size(), 3u);
  EXPECT_EQ(withNew[0].first, kAlphaUid);
  EXPECT_NE(withNew[2].first, kAlphaUid);
  EXPECT_NE(withNew[2].first, kBetaUid);

  click("cmdSaveFile");
  ASSERT_FALSE(program->document().isModified());
  restart();
  EXPECT_EQ(exported(), withNew);

  // Deleting the first record keeps the others' UIDs, through a save and a start too.
  click("cmdChange");
  mainWindow().selectLine(0);
  messages.answers.push_back(Answer::Yes);
  click("cmdDeleteEvent");
  const Exported afterDelete(withNew.begin() + 1, withNew.end());
  EXPECT_EQ(exported(), afterDelete);
  click("cmdSaveFile");
  restart();
  EXPECT_EQ(exported(), afterDelete);
}

}  // namespace
