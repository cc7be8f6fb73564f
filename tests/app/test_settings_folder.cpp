// Where the program finds its settings file, and the command that sets up a new user.
#include <gtest/gtest.h>

#include <set>

#include "app/settings_folder.hpp"

using namespace dayvane;

namespace {

namespace fs = std::filesystem;

const std::optional<std::string> kUnset;

struct FolderCase {
  const char* name;
  Environment environment;
  fs::path startedIn;
  std::set<fs::path> holdingSettings;  // the folders with a dayvane.ini
  fs::path workIn;
  fs::path configDirectory;
};

void PrintTo(const FolderCase& row, std::ostream* out) { *out << row.name; }

class SettingsFolderChoice : public ::testing::TestWithParam<FolderCase> {};

TEST_P(SettingsFolderChoice, takesTheFolderStartedInFirstThenTheConfigurationFolder) {
  const FolderCase& row = GetParam();
  std::vector<fs::path> lookedIn;
  const SettingsFolder chosen = chooseSettingsFolder(row.startedIn, row.environment, [&](const fs::path& folder) {
    lookedIn.push_back(folder);
    return row.holdingSettings.contains(folder);
  });
  EXPECT_EQ(chosen.workIn, row.workIn);
  EXPECT_EQ(chosen.configDirectory, row.configDirectory);
  ASSERT_FALSE(lookedIn.empty());
  EXPECT_EQ(lookedIn.front(), row.startedIn) << "the folder started in comes first";
}

const Environment kAnn{kUnset, "/home/ann"};
const fs::path kEvents = "/home/ann/Events";
const fs::path kAnnConfig = "/home/ann/.config/dayvane";

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsFolderChoice,
    ::testing::Values(
        FolderCase{"fileInTheFolderStartedIn_staysThereThoughTheConfigurationFolderHasOneToo", kAnn, kEvents,
                   {kEvents, kAnnConfig}, kEvents, kAnnConfig},
        FolderCase{"fileOnlyInTheConfigurationFolder_worksThere", kAnn, kEvents, {kAnnConfig}, kAnnConfig,
                   kAnnConfig},
        FolderCase{"fileInNeither_staysInTheFolderStartedIn", kAnn, kEvents, {}, kEvents, kAnnConfig},
        FolderCase{"xdgConfigHomeEmpty_isTheHomeDefault", {"", "/home/ann"}, kEvents, {kAnnConfig}, kAnnConfig,
                   kAnnConfig},
        FolderCase{"xdgConfigHomeSet_isTheConfigurationFolder", {"/srv/ann/config", "/home/ann"}, kEvents,
                   {"/srv/ann/config/dayvane"}, "/srv/ann/config/dayvane", "/srv/ann/config/dayvane"},
        FolderCase{"xdgConfigHomeSet_replacesTheHomeDefault", {"/srv/ann/config", "/home/ann"}, kEvents,
                   {kAnnConfig}, kEvents, "/srv/ann/config/dayvane"},
        FolderCase{"xdgConfigHomeWithATrailingSlash", {"/srv/ann/config/", "/home/ann"}, kEvents,
                   {"/srv/ann/config/dayvane"}, "/srv/ann/config/dayvane", "/srv/ann/config/dayvane"},
        FolderCase{"xdgConfigHomeRelative_isIgnoredAsTheXdgRulesSay", {"config", "/home/ann"}, kEvents,
                   {kAnnConfig}, kAnnConfig, kAnnConfig},
        FolderCase{"startedInTheConfigurationFolderWithAFile", kAnn, kAnnConfig, {kAnnConfig}, kAnnConfig,
                   kAnnConfig},
        FolderCase{"startedInTheConfigurationFolderWithoutAFile", kAnn, kAnnConfig, {}, kAnnConfig, kAnnConfig},
        FolderCase{"noHomeAndNoXdgConfigHome_onlyTheFolderStartedIn", {kUnset, kUnset}, kEvents, {}, kEvents, {}},
        FolderCase{"emptyHome_onlyTheFolderStartedIn", {"", ""}, kEvents, {}, kEvents, {}}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

struct CommandCase {
  const char* name;
  fs::path examples;
  fs::path configDirectory;
  Environment environment;
  std::string command;
};

void PrintTo(const CommandCase& row, std::ostream* out) { *out << row.name; }

class FirstRunCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(FirstRunCommand, isTheReadmesCommandForThisUsersFolders) {
  const CommandCase& row = GetParam();
  EXPECT_EQ(firstRunCommand(row.examples, row.configDirectory, row.environment), row.command);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirstRunCommand,
    ::testing::Values(
        // Character for character what the README and the manual page give.
        CommandCase{"installedByThePackage", "/usr/share/dayvane/examples", kAnnConfig, kAnn,
                    "mkdir -p ~/.config/dayvane && cp -n /usr/share/dayvane/examples/dayvane.ini "
                    "/usr/share/dayvane/examples/events.dat ~/.config/dayvane/"},
        CommandCase{"homeWithATrailingSlash", "/usr/share/dayvane/examples", kAnnConfig, {kUnset, "/home/ann/"},
                    "mkdir -p ~/.config/dayvane && cp -n /usr/share/dayvane/examples/dayvane.ini "
                    "/usr/share/dayvane/examples/events.dat ~/.config/dayvane/"},
        CommandCase{"anotherPrefix", "/opt/dayvane/share/dayvane/examples", kAnnConfig, kAnn,
                    "mkdir -p ~/.config/dayvane && cp -n /opt/dayvane/share/dayvane/examples/dayvane.ini "
                    "/opt/dayvane/share/dayvane/examples/events.dat ~/.config/dayvane/"},
        CommandCase{"xdgConfigHomeInsideHome", "/usr/share/dayvane/examples", "/home/ann/cfg/dayvane",
                    {"/home/ann/cfg", "/home/ann"},
                    "mkdir -p ~/cfg/dayvane && cp -n /usr/share/dayvane/examples/dayvane.ini "
                    "/usr/share/dayvane/examples/events.dat ~/cfg/dayvane/"},
        CommandCase{"xdgConfigHomeElsewhere", "/usr/share/dayvane/examples", "/srv/ann/dayvane",
                    {"/srv/ann", "/home/ann"},
                    "mkdir -p /srv/ann/dayvane && cp -n /usr/share/dayvane/examples/dayvane.ini "
                    "/usr/share/dayvane/examples/events.dat /srv/ann/dayvane/"},
        CommandCase{"homeOfAnotherUserIsNoTilde", "/usr/share/dayvane/examples", "/home/bob/.config/dayvane", kAnn,
                    "mkdir -p /home/bob/.config/dayvane && cp -n /usr/share/dayvane/examples/dayvane.ini "
                    "/usr/share/dayvane/examples/events.dat /home/bob/.config/dayvane/"},
        CommandCase{"foldersWithBlanksAndQuotes", "/home/ann/My Builds/examples", "/home/ann/it's mine/dayvane",
                    {"/home/ann/it's mine", "/home/ann"},
                    "mkdir -p '/home/ann/it'\\''s mine/dayvane' && cp -n '/home/ann/My Builds/examples/dayvane.ini' "
                    "'/home/ann/My Builds/examples/events.dat' '/home/ann/it'\\''s mine/dayvane'/"}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

}  // namespace
