// Where the program finds its settings file, and the command that sets up a new user.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>

#include "front/settings_folder.hpp"
#include "tests/core/child_process.hpp"
#include "tests/core/test_files.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

namespace fs = std::filesystem;

// Marks an environment variable that is not set at all, which the rows keep apart from one set to
// "".
const std::optional<std::string> kUnset;

// environment holds XDG_CONFIG_HOME first and HOME second, as kAnn and the XDG rows show. workIn
// is the folder expected to be worked in. configDirectory is the expected configuration folder,
// empty when neither variable yields one.
struct FolderCase {
  const char* name;
  Environment environment;
  fs::path startedIn;
  std::set<fs::path> holdingSettings;  // the folders with a dayvane.ini
  fs::path workIn;
  fs::path configDirectory;
  std::set<fs::path> closed = {};  // folders that may not be searched: whether they hold one is unknown
};

void PrintTo(const FolderCase& row, std::ostream* out) { *out << row.name; }

class SettingsFolderChoice : public ::testing::TestWithParam<FolderCase> {};

TEST_P(SettingsFolderChoice, takesTheFolderStartedInFirstThenTheConfigurationFolder) {
  const FolderCase& row = GetParam();
  std::vector<fs::path> lookedIn;
  // The lambda answers for each folder from the row's sets, with closed taking priority. It
  // records every folder asked about, in order.
  const SettingsFolder chosen = chooseSettingsFolder(row.startedIn, row.environment, [&](const fs::path& folder) {
    lookedIn.push_back(folder);
    if (row.closed.contains(folder)) return SettingsFileThere::CannotTell;
    return row.holdingSettings.contains(folder) ? SettingsFileThere::Yes : SettingsFileThere::No;
  });
  EXPECT_EQ(chosen.workIn, row.workIn);
  EXPECT_EQ(chosen.configDirectory, row.configDirectory);
  ASSERT_FALSE(lookedIn.empty());
  // Only the first folder looked in is checked, so the test fixes that the started-in folder comes
  // first, not how many folders follow.
  EXPECT_EQ(lookedIn.front(), row.startedIn) << "the folder started in comes first";
}

// With XDG_CONFIG_HOME unset and HOME at /home/ann, the configuration folder is
// /home/ann/.config/dayvane.
const Environment kAnn{kUnset, "/home/ann"};
const fs::path kEvents = "/home/ann/Events";
const fs::path kAnnConfig = "/home/ann/.config/dayvane";

// A file in the started-in folder wins; otherwise the configuration folder's file; with neither,
// work stays in the started-in folder. An absolute XDG_CONFIG_HOME replaces the home default even
// when only the default holds a file. A trailing slash is dropped, and a relative value is
// ignored. With no usable HOME or XDG_CONFIG_HOME, configDirectory is empty.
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
        FolderCase{"emptyHome_onlyTheFolderStartedIn", {"", ""}, kEvents, {}, kEvents, {}},
        // A folder that may not be searched may hold a file that cannot be read: the start
        // says so, instead of using another folder's file or saying there is none.
        FolderCase{"folderStartedInClosed_staysThereThoughTheConfigurationFolderHasOne", kAnn, kEvents,
                   {kAnnConfig}, kEvents, kAnnConfig, {kEvents}},
        FolderCase{"configurationFolderClosed_isTakenSoTheReadSaysWhy", kAnn, kEvents, {}, kAnnConfig, kAnnConfig,
                   {kAnnConfig}}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

// The look itself, on real folders, as an ordinary user (root may search any folder).
TEST(SettingsFileIn, tellsAFolderThatMayNotBeSearchedFromOneWithoutTheFile) {
  // Three folders: one that will allow no access, one that may be entered but not listed, and one
  // that is empty. A plain file serves to make an impossible path.
  ScratchDirectory dir;
  for (const char* folder : {"closed", "listless", "empty"}) fs::create_directory(dir / folder);
  dir.file("closed/dayvane.ini", "events.dat\r\n30\r\nFalse\r\n");
  dir.file("listless/dayvane.ini", "events.dat\r\n30\r\nFalse\r\n");
  dir.file("a file", "");
  handToUnprivilegedUser(dir.path());
  // With no permission, the folder cannot be searched, so whether dayvane.ini is there is unknown.
  fs::permissions(dir / "closed", fs::perms::none);
  // 0311 gives search but not read, so the file is found by its name even though the folder cannot
  // be listed.
  fs::permissions(dir / "listless", fs::perms(0311));  // searched by name, never listed
  const struct {
    const char* folder;
    SettingsFileThere there;
  } rows[] = {
      {"closed", SettingsFileThere::CannotTell},
      {"listless", SettingsFileThere::Yes},
      {"empty", SettingsFileThere::No},
      {"missing", SettingsFileThere::No},
      {"a file/dayvane", SettingsFileThere::No},  // $XDG_CONFIG_HOME naming a file
  };
  // The look runs in a child that has given up root, since root would pass every permission check.
  // Each result is written as its enum's integer.
  const ChildOutcome child = inChild([&] {
    if (!becomeUnprivileged()) return std::string("could not give up root");
    std::string found;
    for (const auto& row : rows) found += std::to_string(static_cast<int>(settingsFileIn(dir / row.folder))) + ' ';
    return found;
  });
  // The mode is restored before any assertion can return, so the scratch folder can still be
  // removed.
  fs::permissions(dir / "closed", fs::perms(0700));
  ASSERT_TRUE(child.finished());
  std::string expected;
  for (const auto& row : rows) expected += std::to_string(static_cast<int>(row.there)) + ' ';
  EXPECT_EQ(child.output, expected) << "No = 0, Yes = 1, CannotTell = 2, in the order of the rows";
}

// Started from a folder deleted meanwhile, the start still knows which folder it was, in full.
TEST(FolderStartedIn, namesAFolderDeletedAfterTheStartInFull) {
  // The child enters the folder and then deletes it. folderStartedIn must still give the full
  // former path, not an empty or relative one.
  ScratchDirectory dir;
  fs::create_directory(dir / "gone");
  const ChildOutcome child = inChild([&] {
    if (::chdir((dir / "gone").c_str()) != 0 || ::rmdir((dir / "gone").c_str()) != 0) return std::string("no");
    return folderStartedIn().string();
  });
  ASSERT_TRUE(child.finished());
  EXPECT_EQ(child.output, (dir / "gone").string());
  // In the parent, which never changed folder, the result must equal the current path unchanged.
  EXPECT_EQ(folderStartedIn(), fs::current_path()) << "an ordinary folder as it is";
}

// One row: the examples folder, the configuration folder and the environment given to
// firstRunCommand, and the exact command expected back.
struct CommandCase {
  const char* name;
  fs::path examples;
  fs::path configDirectory;
  Environment environment;
  std::string command;
};

void PrintTo(const CommandCase& row, std::ostream* out) { *out << row.name; }

class FirstRunCommand : public ::testing::TestWithParam<CommandCase> {};

// The command is compared as a whole string, so quoting, spacing and the trailing slash all count.
TEST_P(FirstRunCommand, isTheReadmesCommandForThisUsersFolders) {
  const CommandCase& row = GetParam();
  EXPECT_EQ(firstRunCommand(row.examples, row.configDirectory, row.environment), row.command);
}

// A configuration folder under HOME is written with ~, and a trailing slash in HOME does not
// matter. A folder outside this HOME, another user's home included, keeps its full path. Paths
// with blanks or quotes are single-quoted, with each ' written as '\'' and the final / placed
// outside the quotes. cp -n leaves any file already in the folder untouched.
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
