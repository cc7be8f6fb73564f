// Starting at login and the daily reminder, switched on and off on a temporary home with a fake
// systemd manager on a private bus; the files checked by the desktop's and systemd's own tools.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "preferences/desktop_setup.hpp"
#include "private_session_bus.hpp"
#include "services/dbus_desktop_services.hpp"
#include "services/desktop_setup_files.hpp"

namespace dayvane {
namespace {

namespace fs = std::filesystem;
using testing::FakeService;
using testing::FakeSystemdManager;
using testing::PrivateSessionBus;

// The bus name and object path under which FakeService serves the fake manager, so that
// DBusUserSystemd's calls reach it.
const QString kSystemd = QStringLiteral("org.freedesktop.systemd1");
const QString kSystemdPath = QStringLiteral("/org/freedesktop/systemd1");

// Reads the whole file in binary mode, so the bytes are compared exactly as they were written.
std::string contentsOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Makes the parent folders first, then writes or overwrites the file.
void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Runs a tool; its status, and what it said on both outputs.
std::pair<int, QString> runTool(const QString& tool, const QStringList& arguments,
                                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  // The tool runs with the given environment, and merged channels put both of its outputs into the
  // text that is returned.
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(tool, arguments);
  // waitForFinished also gives false when the tool could not be started, so a missing tool shows
  // as status -1 with that message.
  if (!process.waitForFinished(30000)) return {-1, tool + " did not run"};
  return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

// Every file and folder under `root`, relative to it, sorted.
std::vector<std::string> treeOf(const fs::path& root) {
  // A root that is not there gives an empty list instead of an error from the directory iterator.
  std::vector<std::string> entries;
  if (!fs::exists(root)) return entries;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    entries.push_back(fs::relative(entry.path(), root).string());
  // Sorted because directory iteration has no fixed order.
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

// Defined in namespace dayvane, beside SetupFailure, so gtest finds it by argument-dependent
// lookup. It prints the reason and the path of a failure that did not match.
void PrintTo(const SetupFailure& failure, std::ostream* out) {
  *out << "{\"" << failure.reason << "\", " << failure.path << "}";
}

namespace {

// Each test gets a temporary home, removed by QTemporaryDir when the test ends, with configHome
// and a settings folder inside it.
class DesktopSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    configHome = fs::path(home.path().toStdString()) / ".config";
    settingsFolder = configHome / "dayvane";
    fs::create_directories(settingsFolder);
    // A program at a path with the characters each file format must escape.
    program = fs::path(home.path().toStdString()) / "my apps" / "a \"quoted\" $HOME 100% back\\slash" / "dayvane";
    fs::create_directories(program.parent_path());
    // The copy of /bin/true can be launched and exits 0, so a successful launch shows the entry
    // pointed at a real program.
    fs::copy_file("/bin/true", program);
  }

  QTemporaryDir home;
  fs::path configHome, settingsFolder, program;
};

TEST_F(DesktopSetup, startAtLogin_writesAnEntryTheDesktopAccepts_andRemovesIt) {
  EXPECT_FALSE(startsAtLogin(configHome));
  // No value means success; a SetupFailure would name a reason and a path.
  ASSERT_EQ(setStartAtLogin(true, configHome, program), std::nullopt);
  const fs::path entry = configHome / "autostart" / "io.github.dayvane.Dayvane.desktop";
  ASSERT_TRUE(fs::exists(entry));
  EXPECT_TRUE(startsAtLogin(configHome));
  // In the Exec value, the quoted argument's escaping puts a backslash before a quote, "$" and a
  // backslash. The string-value escaping then doubles every backslash, and "%" is doubled as a
  // field code. So a quote becomes \\" and "back\slash" becomes back\\\\slash in the file.
  const std::string text = contentsOf(entry);
  // GIO finds no program whose path holds "%%": a path with a "%" is handed to env.
  EXPECT_NE(text.find("\nExec=/usr/bin/env \"" + home.path().toStdString() +
                      "/my apps/a \\\\\"quoted\\\\\" \\\\$HOME 100%% back\\\\\\\\slash/dayvane\"\n"),
            std::string::npos)
      << text;
  // TryExec is a plain string value: only the backslash is escaped, giving back\\slash, while
  // quotes, "$" and "%" stay as they are.
  EXPECT_NE(text.find("\nTryExec=" + home.path().toStdString() + "/my apps/a \"quoted\" $HOME 100% back\\\\slash/dayvane\n"),
            std::string::npos)
      << text;
  // The entry must pass with exit status 0 and with no warnings printed at all.
  const auto [status, said] = runTool("desktop-file-validate", {QString::fromStdString(entry.string())});
  EXPECT_EQ(status, 0) << said.toStdString();
  EXPECT_TRUE(said.isEmpty()) << said.toStdString();
  // GIO loads it and starts the program (here a copy of true).
  const auto [launched, gioSaid] = runTool("gio", {"launch", QString::fromStdString(entry.string())});
  // gio launch starts the copy of true, which exits 0.
  EXPECT_EQ(launched, 0) << gioSaid.toStdString();

  ASSERT_EQ(setStartAtLogin(false, configHome, program), std::nullopt);
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_FALSE(startsAtLogin(configHome));
  // Switching off when the entry is already gone is not an error.
  EXPECT_EQ(setStartAtLogin(false, configHome, program), std::nullopt) << "already off";
}

// Hidden=true and X-GNOME-Autostart-enabled=false each switch the entry off. Only keys in the
// [Desktop Entry] group count, so a Hidden=true under an action group leaves the entry on.
TEST_F(DesktopSetup, startAtLogin_readsTheStateTheDesktopWouldSee) {
  const fs::path entry = autostartEntryFile(configHome);
  const struct {
    std::string text;
    bool starts;
  } rows[] = {
      {"[Desktop Entry]\nType=Application\nExec=true\n", true},
      {"[Desktop Entry]\nExec=true\nHidden=true\n", false},  // switched off in the desktop's settings
      {"[Desktop Entry]\nExec=true\nX-GNOME-Autostart-enabled=false\n", false},
      {"[Desktop Entry]\nExec=true\n[Desktop Action x]\nHidden=true\n", true},
  };
  // Every row overwrites the same entry file.
  for (const auto& row : rows) {
    writeFile(entry, row.text);
    EXPECT_EQ(startsAtLogin(configHome), row.starts) << row.text;
  }
}

// The tick shows what GIO does with the entry: it starts the program, or it cannot load it.
TEST_F(DesktopSetup, startAtLogin_isTickedOnlyWhereGioStartsTheProgram) {
  const fs::path entry = autostartEntryFile(configHome);
  const fs::path percent = fs::path(home.path().toStdString()) / "100%" / "dayvane";
  fs::create_directories(percent.parent_path());
  fs::copy_file("/bin/true", percent);
  // The same path with "%" doubled, which GIO reads without the env wrapper as a folder literally
  // named "100%%".
  const std::string doubled = home.path().toStdString() + "/100%%/dayvane";
  const std::string head = "[Desktop Entry]\nType=Application\nName=Dayvane\n";
  const struct {
    std::string lines;
    bool starts;
  } rows[] = {
      {"Exec=true\n", true},
      {"Exec=\"" + percent.string() + "\"\nTryExec=" + percent.string() + "\n", true},
      {"Exec=no-such-program-of-dayvane\n", false},
      {"Exec=true\nTryExec=/nonexistent/dayvane\n", false},
      // What earlier versions wrote for a program in a folder "100%": GIO looks for "100%%".
      {"Exec=\"" + doubled + "\"\nTryExec=" + percent.string() + "\n", false},
      {"Exec=/usr/bin/env \"" + doubled + "\"\nTryExec=" + percent.string() + "\n", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.lines);
    writeFile(entry, head + row.lines);
    // startsAtLogin must agree, row by row, with whether gio launch succeeds on that entry.
    EXPECT_EQ(startsAtLogin(configHome), row.starts);
    const auto [status, said] = runTool("gio", {"launch", QString::fromStdString(entry.string())});
    EXPECT_EQ(status == 0, row.starts) << said.toStdString();
  }
}

// A plain file where the autostart folder should be means the folder cannot be made. The failure
// names the entry's path and leaves that file untouched.
TEST_F(DesktopSetup, startAtLogin_failureNamesThePathAndLeavesNothing) {
  writeFile(configHome / "autostart", "a file where the folder should be");
  const SetupDone failed = setStartAtLogin(true, configHome, program);
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->path, autostartEntryFile(configHome));
  EXPECT_FALSE(failed->reason.empty());
  EXPECT_EQ(contentsOf(configHome / "autostart"), "a file where the folder should be");

  // A program path holding a line break is refused, and this failure names the program's path
  // rather than the entry's.
  const SetupDone refused = setStartAtLogin(true, configHome, "/opt/new\nline/dayvane");
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->path, fs::path("/opt/new\nline/dayvane"));
}

// Adds a private bus and moves the program to a path holding only blanks, "$" and "%".
class DailyReminder : public DesktopSetup {
 protected:
  void SetUp() override {
    DesktopSetup::SetUp();
    // Without the daemon there is no bus for the fake manager, so the test stops here.
    ASSERT_TRUE(bus.started()) << "dbus-daemon did not start";
    // systemd runs no program whose path holds a quote or a backslash; blanks, "$" and "%" it does.
    program = fs::path(home.path().toStdString()) / "my apps" / "$HOME 100%" / "dayvane";
    fs::create_directories(program.parent_path());
    fs::copy_file("/bin/true", program);
  }
  // The user unit folder under configHome, where the fake manager also links enabled timers.
  fs::path units() const { return userUnitFolder(configHome); }

  PrivateSessionBus bus;
};

TEST_F(DailyReminder, switchedOn_writesUnitsSystemdAccepts_andEnablesAndStartsTheTimer) {
  // The fake manager serves from its own thread, so DBusUserSystemd may block on each call from
  // this one.
  FakeSystemdManager manager(units());
  FakeService service(bus.address(), kSystemd, kSystemdPath, &manager);
  ASSERT_TRUE(service.registered());
  DBusUserSystemd systemd(bus.clientConnection());

  EXPECT_FALSE(remindsDaily(configHome));
  ASSERT_EQ(setDailyReminder(true, configHome, program, settingsFolder, systemd), std::nullopt);
  EXPECT_TRUE(remindsDaily(configHome));
  // On: the manager is reloaded, then the timer is enabled, then it is started, in that order.
  EXPECT_EQ(manager.log.methods(), QStringList({"Reload", "EnableUnitFiles", "StartUnit"}));
  const auto calls = manager.log.calls();
  // EnableUnitFiles gets runtime and force as false; StartUnit gets the mode "replace".
  EXPECT_EQ(calls[1].arguments, (QVariantList{QStringList{"dayvane-reminder.timer"}, false, false}));
  EXPECT_EQ(calls[2].arguments, (QVariantList{"dayvane-reminder.timer", "replace"}));

  const std::string service_ = contentsOf(units() / "dayvane-reminder.service");
  EXPECT_NE(service_.find("\nType=oneshot\n"), std::string::npos) << service_;
  EXPECT_NE(service_.find("\nWorkingDirectory=" + settingsFolder.string() + "\n"), std::string::npos) << service_;
  // Unit files double "%", and the program path is quoted in ExecStart. The "-" before the first
  // ExecStart makes systemd ignore a failed --publish, so --notify still runs.
  const std::string quoted = "\"" + home.path().toStdString() + "/my apps/$HOME 100%%/dayvane\"";
  EXPECT_NE(service_.find("\nExecStart=-" + quoted + " --publish\nExecStart=" + quoted + " --notify\n"),
            std::string::npos)
      << service_;
  const std::string timer = contentsOf(units() / "dayvane-reminder.timer");
  // Every day at 09:00; Persistent=true has systemd catch up a run that was missed while the
  // machine was off.
  EXPECT_NE(timer.find("\nOnCalendar=*-*-* 09:00:00\nPersistent=true\n"), std::string::npos) << timer;

  // systemd's own check: the syntax, the calendar, and that the program named is there to run.
  QTemporaryDir runtime;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Gives systemd-analyze --user a runtime folder of the test's own.
  environment.insert("XDG_RUNTIME_DIR", runtime.path());
  const auto [status, said] =
      runTool("systemd-analyze",
              {"verify", "--user", "--man=no", QString::fromStdString((units() / "dayvane-reminder.timer").string()),
               QString::fromStdString((units() / "dayvane-reminder.service").string())},
              environment);
  EXPECT_EQ(status, 0) << said.toStdString();
  // Both a zero status and no output at all are required, so warnings count as failures.
  EXPECT_TRUE(said.trimmed().isEmpty()) << said.toStdString();

  // The service's condition, as systemd reads it: met while the program is there, unmet (the
  // run skipped, not failed) once it is removed.
  const std::string conditionKey = "\nConditionFileIsExecutable=";
  const std::size_t at = service_.find(conditionKey);
  ASSERT_NE(at, std::string::npos) << service_;
  // start skips the newline that begins conditionKey. The substring runs to the next newline,
  // giving "ConditionFileIsExecutable=" followed by the program's path.
  const std::size_t start = at + 1;
  const QString condition = QString::fromStdString(service_.substr(start, service_.find('\n', start) - start));
  const auto programIsThere = runTool("systemd-analyze", {"condition", "--user", condition}, environment);
  EXPECT_EQ(programIsThere.first, 0) << programIsThere.second.toStdString();
  EXPECT_TRUE(programIsThere.second.contains(QString::fromStdString(program.string()) + " succeeded"))
      << programIsThere.second.toStdString();
  // With the copy removed, the same condition must now report failure.
  fs::remove(program);
  const auto programIsGone = runTool("systemd-analyze", {"condition", "--user", condition}, environment);
  EXPECT_NE(programIsGone.first, 0) << programIsGone.second.toStdString();
  EXPECT_TRUE(programIsGone.second.contains(QString::fromStdString(program.string()) + " failed"))
      << programIsGone.second.toStdString();
}

TEST_F(DailyReminder, switchedOff_stopsAndDisablesTheTimerAndRemovesBothFiles) {
  FakeSystemdManager manager(units());
  FakeService service(bus.address(), kSystemd, kSystemdPath, &manager);
  DBusUserSystemd systemd(bus.clientConnection());
  ASSERT_EQ(setDailyReminder(true, configHome, program, settingsFolder, systemd), std::nullopt);

  ASSERT_EQ(setDailyReminder(false, configHome, program, settingsFolder, systemd), std::nullopt);
  EXPECT_FALSE(remindsDaily(configHome));
  // Off: the timer is stopped, then disabled, then the manager is reloaded, after the three calls
  // made by switching on.
  EXPECT_EQ(manager.log.methods(), QStringList({"Reload", "EnableUnitFiles", "StartUnit", "StopUnit",
                                                "DisableUnitFiles", "Reload"}));
  // Only the wants folder the fake made is left. Both unit files are gone, along with the link
  // DisableUnitFiles removed.
  EXPECT_EQ(treeOf(units()), std::vector<std::string>{"timers.target.wants"});
}

TEST_F(DailyReminder, withoutUserSystemd_saysSoAndLeavesNothingBehind) {
  // Nothing owns systemd's name on this bus, so the first call already fails.
  DBusUserSystemd systemd(bus.clientConnection());
  EXPECT_EQ(setDailyReminder(true, configHome, program, settingsFolder, systemd),
            (SetupFailure{"No user systemd on the session bus", {}}));
  // No unit folder is made before systemd is found.
  EXPECT_FALSE(fs::exists(configHome / "systemd"));
  EXPECT_FALSE(remindsDaily(configHome));
}

TEST_F(DailyReminder, systemdRefusing_isReported_andUndoesWhatWasDone) {
  // Each refused method gets a fresh manager and service, torn down at the end of the loop pass.
  // The fake's error text becomes the failure's reason, with no path.
  for (const char* refused : {"Reload", "EnableUnitFiles", "StartUnit"}) {
    SCOPED_TRACE(refused);
    FakeSystemdManager manager(units(), refused);
    FakeService service(bus.address(), kSystemd, kSystemdPath, &manager);
    DBusUserSystemd systemd(bus.clientConnection());
    EXPECT_EQ(setDailyReminder(true, configHome, program, settingsFolder, systemd),
              (SetupFailure{"Unit dayvane-reminder.timer refused by the test", {}}));
    // Unit files written before the refusal are removed again, along with their folders.
    EXPECT_FALSE(fs::exists(configHome / "systemd")) << "nothing left behind";
    EXPECT_FALSE(remindsDaily(configHome));
  }
}

TEST_F(DailyReminder, aFolderThatCannotBeMade_isNamedWithTheReason) {
  FakeSystemdManager manager(units());
  FakeService service(bus.address(), kSystemd, kSystemdPath, &manager);
  DBusUserSystemd systemd(bus.clientConnection());
  // A file named systemd means the user unit folder cannot be made.
  writeFile(configHome / "systemd", "not a folder");
  const SetupDone failed = setDailyReminder(true, configHome, program, settingsFolder, systemd);
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->path, configHome / "systemd" / "user") << failed->reason;
  EXPECT_FALSE(failed->reason.empty());
  // No call reaches the manager, so the folder is made before systemd is asked for anything.
  EXPECT_TRUE(manager.log.calls().empty());
  EXPECT_EQ(contentsOf(configHome / "systemd"), "not a folder");
}

TEST(DesktopSetupFiles, pathsTheFilesCannotHoldAreRefused) {
  // A relative path, a line break, a tab, or a byte that is not UTF-8 is refused by both builders,
  // whether the path is the program or the working folder.
  for (const char* path : {"relative/dayvane", "/opt/line\nbreak/dayvane", "/opt/tab\there", "/opt/bad\xFF/dayvane"}) {
    EXPECT_EQ(autostartEntry(path), std::nullopt) << path;
    EXPECT_EQ(dailyReminderService(path, "/home/ann"), std::nullopt) << path;
    EXPECT_EQ(dailyReminderService("/usr/bin/dayvane", path), std::nullopt) << path;
  }
  // A working folder ending in a blank is refused for the service.
  EXPECT_EQ(dailyReminderService("/usr/bin/dayvane", "/home/ann/ends in a blank "), std::nullopt);
  // A quote, an apostrophe or a backslash can be written into the autostart entry, but not into
  // the service, where systemd would not run such a program.
  for (const char* path : {"/opt/a\"b/dayvane", "/opt/a'b/dayvane", "/opt/a\\b/dayvane"}) {
    EXPECT_NE(autostartEntry(path), std::nullopt) << path;
    EXPECT_EQ(dailyReminderService(path, "/home/ann"), std::nullopt) << path;
  }
  // The whole service text: the "%" of the working folder is doubled, the program is quoted in
  // ExecStart, and the condition line gives the path unquoted.
  EXPECT_EQ(*dailyReminderService("/usr/bin/dayvane", "/home/ann/100%"),
            "[Unit]\n"
            "Description=Dayvane: the day's reminders as a desktop notification\n"
            "Documentation=man:dayvane(1)\n"
            "# Once the program is removed, the timer's runs are skipped instead of failing each day.\n"
            "ConditionFileIsExecutable=/usr/bin/dayvane\n"
            "\n"
            "[Service]\n"
            "Type=oneshot\n"
            "WorkingDirectory=/home/ann/100%%\n"
            "# The online calendar first, when one is set up; its failure (no network) does not keep\n"
            "# the notification from showing.\n"
            "ExecStart=-\"/usr/bin/dayvane\" --publish\n"
            "ExecStart=\"/usr/bin/dayvane\" --notify\n");
}

}  // namespace
}  // namespace dayvane
