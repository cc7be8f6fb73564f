// The command line: --help and --version, nothing else.
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.hpp"

using namespace dayvane;

namespace {

struct CommandLineCase {
  const char* name;
  std::vector<const char*> arguments;
  CommandLineAction action;
  const char* error;
};

void PrintTo(const CommandLineCase& row, std::ostream* out) { *out << row.name; }

class CommandLineTable : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTable, readsWhatTheUserAskedFor) {
  const CommandLineCase& row = GetParam();
  const CommandLine read = readCommandLine(row.arguments);
  EXPECT_EQ(read.action, row.action);
  EXPECT_EQ(read.error, row.error);
  EXPECT_EQ(read.error.find('\n'), std::string::npos) << "one line";
}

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
        CommandLineCase{"shortHelpIsNotHelp", {"-h"}, CommandLineAction::Refuse,
                        "dayvane: unexpected argument '-h' (dayvane --help tells what it takes)"}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

TEST(Usage, saysWhatItDoesWhereItReadsItsSettingsHowToBeginAndWhereToReadMore) {
  const std::string usage = usageText("mkdir -p ~/.config/dayvane && cp -n /x/dayvane.ini /x/events.dat ~/.config/dayvane/");
  for (const char* part : {"Usage: dayvane [--help | --version]", "reminds you of the dates", "dayvane.ini",
                           "from the folder it is started in", "$XDG_CONFIG_HOME/dayvane", "~/.config/dayvane",
                           "\n  mkdir -p ~/.config/dayvane && cp -n /x/dayvane.ini /x/events.dat ~/.config/dayvane/\n",
                           "man dayvane", "README"})
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  EXPECT_EQ(versionText(), "Dayvane 1.0\n");
}

}  // namespace
