// The command line: --help and --version, and --list or --notify with an optional --date.
#include <gtest/gtest.h>

#include <vector>

#include "front/command_line.hpp"

using namespace dayvane;
using namespace std::chrono;

namespace {

// One table row: the arguments handed to readCommandLine, the action it must choose, the exact
// error text (empty for an accepted line) and the day that --date must yield.
struct CommandLineCase {
  const char* name;
  std::vector<const char*> arguments;
  CommandLineAction action;
  const char* error;
  // Defaults to no day, so every row without --date also checks that readCommandLine leaves the
  // day unset rather than filling one in.
  std::optional<Date> today = std::nullopt;
};

// Lets gtest name a failing row by its name field instead of dumping the struct's bytes.
void PrintTo(const CommandLineCase& row, std::ostream* out) { *out << row.name; }

class CommandLineTable : public ::testing::TestWithParam<CommandLineCase> {};

// Checks action, error and day together, so a refused line must still leave the day unset and an
// accepted line must leave the error empty.
TEST_P(CommandLineTable, readsWhatTheUserAskedFor) {
  const CommandLineCase& row = GetParam();
  const CommandLine read = readCommandLine(row.arguments);
  EXPECT_EQ(read.action, row.action);
  EXPECT_EQ(read.error, row.error);
  EXPECT_EQ(read.today, row.today);
  // Any error text, including the empty one, must hold no newline, so a refusal prints as a single
  // line.
  EXPECT_EQ(read.error.find('\n'), std::string::npos) << "one line";
}

// Order matters in these rows: --help followed by anything is refused and names the extra
// argument, and --publish first is refused with "goes alone" while --publish after --notify is
// refused as an unexpected argument. --date is accepted before or after --list or --notify and in
// both the spaced and "=" forms, but not on its own. The final lambda names each test after its
// row, so names must stay unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTable,
    ::testing::Values(
        CommandLineCase{"none_starts", {}, CommandLineAction::Start, ""},
        CommandLineCase{"help", {"--help"}, CommandLineAction::Help, ""},
        CommandLineCase{"version", {"--version"}, CommandLineAction::Version, ""},
        CommandLineCase{"unknown", {"-x"}, CommandLineAction::Refuse,
                        "dayvane: unexpected argument '-x' (dayvane --help tells what it takes)"},
        CommandLineCase{"aFileName", {"events.dat"}, CommandLineAction::Refuse,
                        "dayvane: unexpected argument 'events.dat' (dayvane --help tells what it takes)"},
        CommandLineCase{"helpWithMore", {"--help", "--version"}, CommandLineAction::Refuse,
                        "dayvane: unexpected argument '--version' (dayvane --help tells what it takes)"},
        CommandLineCase{"shortHelp", {"-h"}, CommandLineAction::Help, ""},
        CommandLineCase{"list", {"--list"}, CommandLineAction::List, ""},
        CommandLineCase{"notify", {"--notify"}, CommandLineAction::Notify, ""},
        CommandLineCase{"publish", {"--publish"}, CommandLineAction::Publish, ""},
        CommandLineCase{"publishWithMore", {"--publish", "--list"}, CommandLineAction::Refuse,
                        "dayvane: --publish goes alone (dayvane --help tells what it takes)"},
        CommandLineCase{"publishAfterNotify", {"--notify", "--publish"}, CommandLineAction::Refuse,
                        "dayvane: unexpected argument '--publish' (dayvane --help tells what it takes)"},
        CommandLineCase{"listOnADay", {"--list", "--date", "2001-12-28"}, CommandLineAction::List, "",
                        2001y / December / 28},
        CommandLineCase{"dayFirst", {"--date", "2000-02-29", "--notify"}, CommandLineAction::Notify, "",
                        2000y / February / 29},
        CommandLineCase{"dayWithEquals", {"--date=9999-12-31", "--list"}, CommandLineAction::List, "",
                        9999y / December / 31},
        CommandLineCase{"dayAlone", {"--date", "2001-12-28"}, CommandLineAction::Refuse,
                        "dayvane: --date goes with --list or --notify (dayvane --help tells what it takes)"},
        CommandLineCase{"dayMissing", {"--list", "--date"}, CommandLineAction::Refuse,
                        "dayvane: --date needs a day, such as 2001-12-30 (dayvane --help tells what it takes)"},
        CommandLineCase{"dayThatDoesNotExist", {"--list", "--date", "2001-02-29"}, CommandLineAction::Refuse,
                        "dayvane: --date takes a day that exists, written YYYY-MM-DD; '2001-02-29' is not one "
                        "(dayvane --help tells what it takes)"},
        CommandLineCase{"dayInAnotherForm", {"--list", "--date", "28/12/2001"}, CommandLineAction::Refuse,
                        "dayvane: --date takes a day that exists, written YYYY-MM-DD; '28/12/2001' is not one "
                        "(dayvane --help tells what it takes)"},
        CommandLineCase{"listAndNotify", {"--list", "--notify"}, CommandLineAction::Refuse,
                        "dayvane: --list and --notify do not go together (dayvane --help tells what it takes)"},
        CommandLineCase{"listTwice", {"--list", "--list"}, CommandLineAction::Refuse,
                        "dayvane: --list is given twice (dayvane --help tells what it takes)"},
        CommandLineCase{"twoDays", {"--list", "--date", "2001-12-28", "--date", "2001-12-29"},
                        CommandLineAction::Refuse,
                        "dayvane: --date is given twice (dayvane --help tells what it takes)"},
        CommandLineCase{"sameDayTwiceWithEquals", {"--date=2001-12-28", "--notify", "--date=2001-12-28"},
                        CommandLineAction::Refuse,
                        "dayvane: --date is given twice (dayvane --help tells what it takes)"},
        CommandLineCase{"listWithAFile", {"--list", "events.dat"}, CommandLineAction::Refuse,
                        "dayvane: unexpected argument 'events.dat' (dayvane --help tells what it takes)"}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

// usageText receives the first-run command and must show it on its own line, indented two spaces,
// next to the search order for dayvane.ini.
TEST(Usage, saysWhatItDoesWhereItReadsItsSettingsHowToBeginAndWhereToReadMore) {
  const std::string usage = usageText("mkdir -p ~/.config/dayvane && cp -n /x/dayvane.ini /x/events.dat ~/.config/dayvane/");
  for (const char* part : {"Usage: dayvane [--list | --notify] [--date YYYY-MM-DD]", "--help", "--version", "reminds you of the dates", "dayvane.ini",
                           "from the folder it is started in", "$XDG_CONFIG_HOME/dayvane", "~/.config/dayvane",
                           "\n  mkdir -p ~/.config/dayvane && cp -n /x/dayvane.ini /x/events.dat ~/.config/dayvane/\n",
                           "man dayvane"})
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  // The usage may not point at a README, since the package installs none.
  EXPECT_EQ(usage.find("README"), std::string::npos) << "the package installs no README";
  // The version text is compared exactly, trailing newline included.
  EXPECT_EQ(versionText(), "Dayvane 1.0\n");
}

}  // namespace

namespace {

// Only four-digit years, two-digit months and days, hyphens, and days on the calendar are
// accepted. 1900-02-29 is refused because 1900 is a century year not divisible by 400, while
// 2004-02-29 is accepted. Year 0000 is refused, as are surrounding blanks, a sign, the compact
// form, the empty string and words.
TEST(IsoDate, readsOnlyDaysThatExistWrittenInFull) {
  EXPECT_EQ(parseIsoDate("2001-12-28"), 2001y / December / 28);
  EXPECT_EQ(parseIsoDate("0001-01-01"), 1y / January / 1);
  EXPECT_EQ(parseIsoDate("2004-02-29"), 2004y / February / 29);
  for (const char* text : {"2001-02-29", "1900-02-29", "2001-13-01", "2001-04-31", "2001-00-10", "0000-01-01",
                           "2001-1-5", "01-12-28", "2001/12/28", "2001-12-28 ", " 2001-12-28", "+001-12-28",
                           "20011228", "", "today"})
    EXPECT_EQ(parseIsoDate(text), std::nullopt) << text;
}

}  // namespace
