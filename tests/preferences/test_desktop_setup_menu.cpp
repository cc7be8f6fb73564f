// "Start at Login" and "Daily Reminder" in the Settings menu, on a temporary home with a
// recording systemd manager: the check marks show the files on disk, the items write and
// remove them, and a failure says why and where and leaves everything as it was.
#include <QMenu>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "front/installed_examples.hpp"
#include "services/desktop_setup_files.hpp"
#include "tests/shell/program_fixture.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

namespace fs = std::filesystem;

// A single record is written to events.dat before the program starts.
const std::string kCar = recordLine("30 Dec 1990", "Car service", "000", '2');
// These are the calls to systemd, in order, that switching Daily Reminder on must make.
const std::vector<std::string> kDailyReminderCalls = {"reload", "enable dayvane-reminder.timer",
                                                      "start dayvane-reminder.timer"};

// The whole file is read as bytes. A file that is missing gives an empty string.
std::string contentsOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The home is a temporary folder. firstRun.configDirectory and the fake systemd's unitFolder both
// point under its .config before start(), so the program and the recording systemd manager look at
// the same files.
class DesktopSetupMenu : public ProgramFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    configHome = fs::path(home.path().toStdString()) / ".config";
    firstRun.configDirectory = configHome / "dayvane";
    systemd.unitFolder = userUnitFolder(configHome);
    writeSettings("events.dat", "9999", "False");
    writeFile("events.dat", {kCar});
    start();
    ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
  }

  // The Settings menu opened and closed, as the user does, so the check marks are fresh.
  void openSettingsMenu() {
    auto* menu = control<QMenu>("Settings");
    menu->popup(mainWindow().geometry().topLeft());
    menu->hide();
  }
  // The menu is reopened on every query, so the answer reflects the disk at that moment and not a
  // check mark left over from before.
  bool checked(const char* item) {
    openSettingsMenu();
    return menuItem(item)->isChecked();
  }
  fs::path autostartEntry() const { return autostartEntryFile(configHome); }
  fs::path unit(const char* name) const { return userUnitFolder(configHome) / name; }

  QTemporaryDir home;
  fs::path configHome;
};

TEST_F(DesktopSetupMenu, checkMarks_showWhatIsOnDiskEachTimeTheMenuOpens) {
  EXPECT_FALSE(checked("StartAtLogin"));
  EXPECT_FALSE(checked("DailyReminder"));

  // Switched on behind the program's back (another copy of it, or by hand).
  fs::create_directories(autostartEntry().parent_path());
  // Exec names a program that exists. Hidden=true is added to this same entry later.
  std::ofstream(autostartEntry()) << "[Desktop Entry]\nType=Application\nExec=true\n";  // a program that is there
  fs::create_directories(userUnitFolder(configHome));
  std::ofstream(unit(kDailyReminderService)) << "[Service]\n";
  std::ofstream(unit(kDailyReminderTimer)) << "[Timer]\n";
  EXPECT_TRUE(checked("StartAtLogin"));
  // A timer unit file on disk is not enough: it must be enabled as well.
  EXPECT_FALSE(checked("DailyReminder")) << "a timer that is not enabled does not run";
  // enableUnitFiles gives nullopt when the fake manager accepted the request.
  ASSERT_EQ(systemd.enableUnitFiles({kDailyReminderTimer}), std::nullopt);
  EXPECT_TRUE(checked("DailyReminder"));

  // The desktop's own settings switched the entry off; the units removed by hand.
  std::ofstream(autostartEntry(), std::ios::app) << "Hidden=true\n";
  // The service file is left in place, but with the timer gone the item clears.
  fs::remove(unit(kDailyReminderTimer));
  // Hidden=true makes an entry that is still on disk count as switched off.
  EXPECT_FALSE(checked("StartAtLogin"));
  EXPECT_FALSE(checked("DailyReminder"));
}

TEST_F(DesktopSetupMenu, startAtLogin_writesAnEntryStartingThisProgram_andUncheckedRemovesIt) {
  // The same switching on and off is checked in the reminder view and again after changing to the
  // edit view.
  for (const bool edit : {false, true}) {
    SCOPED_TRACE(edit ? "in the edit view" : "in the reminder view");
    if (edit) click("cmdChange");
    openSettingsMenu();
    menuItem("StartAtLogin")->trigger();
    EXPECT_TRUE(menuItem("StartAtLogin")->isChecked());
    const std::string entry = contentsOf(autostartEntry());
    // The entry must have a TryExec line that names the program running now.
    EXPECT_NE(entry.find("\nTryExec=" + runningProgram().string() + "\n"), std::string::npos) << entry;
    EXPECT_TRUE(checked("StartAtLogin"));

    menuItem("StartAtLogin")->trigger();
    EXPECT_FALSE(menuItem("StartAtLogin")->isChecked());
    EXPECT_FALSE(fs::exists(autostartEntry()));
    EXPECT_FALSE(checked("StartAtLogin"));
  }
  // No message was shown in either view.
  EXPECT_EQ(messages.shown, QStringList());
}

TEST_F(DesktopSetupMenu, dailyReminder_writesTheUnitsRunningThisProgramHere_andUncheckedTakesThemAway) {
  openSettingsMenu();
  menuItem("DailyReminder")->trigger();
  EXPECT_TRUE(menuItem("DailyReminder")->isChecked());
  EXPECT_EQ(systemd.calls, kDailyReminderCalls);
  const std::string service = contentsOf(unit(kDailyReminderService));
  // The service must run in the folder that contains the file that path("") returns.
  EXPECT_NE(service.find("\nWorkingDirectory=" + path("").parent_path().string() + "\n"), std::string::npos)
      << "runs in the folder where dayvane.ini was found\n" << service;
  EXPECT_NE(service.find(runningProgram().string()), std::string::npos) << service;
  EXPECT_NE(service.find("--notify"), std::string::npos) << service;
  // The timer file must match dailyReminderTimer() exactly, byte for byte.
  EXPECT_EQ(contentsOf(unit(kDailyReminderTimer)), dailyReminderTimer());
  EXPECT_TRUE(checked("DailyReminder"));

  systemd.calls.clear();
  menuItem("DailyReminder")->trigger();
  EXPECT_FALSE(menuItem("DailyReminder")->isChecked());
  // Switching off runs the switching-on calls in reverse: stop, disable, then reload.
  EXPECT_EQ(systemd.calls, (std::vector<std::string>{"stop dayvane-reminder.timer", "disable dayvane-reminder.timer",
                                                     "reload"}));
  EXPECT_FALSE(fs::exists(unit(kDailyReminderService)));
  EXPECT_FALSE(fs::exists(unit(kDailyReminderTimer)));
  EXPECT_FALSE(checked("DailyReminder"));
  EXPECT_EQ(messages.shown, QStringList());
}

TEST_F(DesktopSetupMenu, noUserSystemd_saysSo_andLeavesNothingBehind) {
  systemd.running = false;
  openSettingsMenu();
  menuItem("DailyReminder")->trigger();
  EXPECT_EQ(messages.shown, QStringList{"Daily Reminder not switched on"});
  EXPECT_EQ(messages.details, QStringList{"No user systemd on the session bus."});
  EXPECT_FALSE(menuItem("DailyReminder")->isChecked());
  // Not even the systemd folder may be created when the manager is not running.
  EXPECT_FALSE(fs::exists(configHome / "systemd")) << "nothing is left behind";
}

// If the manager refuses the enable, both unit files are taken away again. If it refuses the
// disable, the item stays checked and the timer stays on disk.
TEST_F(DesktopSetupMenu, systemdRefusing_isReportedWithTheTimer_andTheItemStaysAsItWas) {
  SCOPED_TRACE("switching on");
  systemd.refusal = "Access denied";
  openSettingsMenu();
  menuItem("DailyReminder")->trigger();
  const QString timer = QString::fromStdString(unit(kDailyReminderTimer).string());
  EXPECT_EQ(messages.shown, QStringList{"Daily Reminder not switched on"});
  EXPECT_EQ(messages.details,
            QStringList{"The user's systemd manager did not take " + timer + ".\nAccess denied"});
  EXPECT_FALSE(menuItem("DailyReminder")->isChecked());
  EXPECT_FALSE(fs::exists(unit(kDailyReminderService)));
  EXPECT_FALSE(fs::exists(unit(kDailyReminderTimer)));

  SCOPED_TRACE("switching off");
  systemd.refusal.reset();
  // The refusal is lifted so the item can be switched on. The ASSERT makes sure the switching-off
  // part starts from on.
  menuItem("DailyReminder")->trigger();
  ASSERT_TRUE(menuItem("DailyReminder")->isChecked());
  systemd.refusal = "Access denied";
  messages.shown.clear();
  messages.details.clear();
  menuItem("DailyReminder")->trigger();
  EXPECT_EQ(messages.shown, QStringList{"Daily Reminder not switched off"});
  EXPECT_TRUE(menuItem("DailyReminder")->isChecked());
  EXPECT_TRUE(fs::exists(unit(kDailyReminderTimer)));
  EXPECT_TRUE(checked("DailyReminder"));
}

// A file where a folder must go fails for root too, who may write anywhere else.
TEST_F(DesktopSetupMenu, aFolderThatCannotBeMade_isReportedWithItsPath_andTheItemStaysUnchecked) {
  // Each row puts a plain file where the item needs its folder, autostart or systemd, so making
  // that folder fails. The detail must start with that path, give the reason on a later line, and
  // leave the file's contents alone.
  struct Row {
    const char* item;
    fs::path inTheWay;
    QString headline;
  };
  const Row rows[] = {
      {"StartAtLogin", configHome / "autostart", "Start at Login not switched on"},
      {"DailyReminder", configHome / "systemd", "Daily Reminder not switched on"},
  };
  fs::create_directories(configHome);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.item);
    std::ofstream(row.inTheWay) << "a file\n";
    messages.shown.clear();
    messages.details.clear();
    systemd.calls.clear();
    openSettingsMenu();
    menuItem(row.item)->trigger();
    EXPECT_EQ(messages.shown, QStringList{row.headline});
    ASSERT_EQ(messages.details.size(), 1);
    EXPECT_TRUE(messages.details[0].startsWith(QString::fromStdString(row.inTheWay.string())))
        << messages.details[0].toStdString();
    EXPECT_TRUE(messages.details[0].contains("\n")) << "the reason under the path";
    EXPECT_FALSE(menuItem(row.item)->isChecked());
    EXPECT_EQ(contentsOf(row.inTheWay), "a file\n");
  }
}

TEST_F(DesktopSetupMenu, withoutAConfigurationFolder_theItemsSaySo) {
  // The program is dropped and started again with no configuration folder set.
  program.reset();
  firstRun.configDirectory.clear();  // neither XDG_CONFIG_HOME nor HOME names one
  start();
  for (const char* item : {"StartAtLogin", "DailyReminder"}) {
    messages.details.clear();
    openSettingsMenu();
    EXPECT_FALSE(menuItem(item)->isChecked()) << item;
    menuItem(item)->trigger();
    EXPECT_FALSE(menuItem(item)->isChecked()) << item;
    ASSERT_EQ(messages.details.size(), 1) << item;
    EXPECT_TRUE(messages.details[0].startsWith("There is no configuration folder")) << item;
  }
  // Without a configuration folder, neither item reaches systemd at all.
  EXPECT_EQ(systemd.calls, std::vector<std::string>());
}

}  // namespace
