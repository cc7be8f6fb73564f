// The day's reminders as one desktop notification: what is sent to the notification server on
// a private bus, with and without body markup, what a click on it does, and `dayvane --notify`
// itself.
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <gtest/gtest.h>

#include "front/command_line.hpp"

#include "app/notify_reminders.hpp"
#include "private_session_bus.hpp"
#include "services/dbus_desktop_services.hpp"

namespace dayvane {
namespace {

using testing::FakeNotificationServer;
using testing::FakeService;
using testing::PrivateSessionBus;
using testing::UserDoes;
using namespace std::chrono_literals;

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

const std::vector<std::string> kLines = {
    "  6 Days until Jan 05: Mum and Dad wedding              26 Years",
    "***   Today is Dec 30: Tom & Jerry <3                              ***",
};

class NotifyTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(bus.started()) << "dbus-daemon did not start"; }

  PrivateSessionBus bus;
  std::vector<std::string> errors;
  ErrorOutput errorOutput = [this](std::string_view text) { errors.emplace_back(text); };
};

TEST_F(NotifyTest, sendsOneNotificationThatNeverExpires_escapedWhenTheServerReadsMarkup) {
  const struct {
    QStringList capabilities;
    QString body;
  } rows[] = {
      {{"body", "body-markup", "persistence"},
       "6 Days until Jan 05: Mum and Dad wedding 26 Years\n*** Today is Dec 30: Tom &amp; Jerry &lt;3 ***"},
      {{"body", "persistence"},
       "6 Days until Jan 05: Mum and Dad wedding 26 Years\n*** Today is Dec 30: Tom & Jerry <3 ***"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.capabilities.join(',').toStdString());
    FakeNotificationServer server(row.capabilities);
    FakeService service(bus.address(), kService, kPath, &server);
    ASSERT_TRUE(service.registered());
    DBusNotifications notifications(bus.clientConnection());

    EXPECT_EQ(notifyReminders({kLines, {}}, notifications, errorOutput), 0);

    const auto calls = server.log.calls();
    ASSERT_EQ(calls.size(), 1u);
    const QVariantList& arguments = calls[0].arguments;
    EXPECT_EQ(arguments[0].toString(), "Dayvane");
    EXPECT_EQ(arguments[1].toUInt(), 0u);  // replaces none
    EXPECT_EQ(arguments[2].toString(), "io.github.dayvane.Dayvane");
    EXPECT_EQ(arguments[3].toString(), "Dayvane: 2 reminders");
    EXPECT_EQ(arguments[4].toString(), row.body);
    EXPECT_TRUE(arguments[5].toStringList().isEmpty());
    EXPECT_EQ(arguments[6].toMap(), (QVariantMap{{"desktop-entry", "io.github.dayvane.Dayvane"}}));
    EXPECT_EQ(arguments[7].toInt(), 0);  // never expires
    EXPECT_TRUE(errors.empty());
  }
}

// With a server that offers actions, the run waits for the user: a click opens the windows,
// a dismissal ends the run, and a notification still shown when the wait ends is taken off
// the screen. A server without actions is offered none and not waited for.
TEST_F(NotifyTest, aClickOpensTheWindows_otherwiseTheRunEnds) {
  const QStringList withActions = {"body", "actions"};
  const struct {
    const char* name;
    QStringList capabilities;
    UserDoes user;
    std::chrono::milliseconds wait;
    QStringList actionsOffered;
    int windowsOpened;
    QStringList methods;
  } rows[] = {
      {"click", withActions, UserDoes::Click, 20s, {"default", "Open Dayvane"}, 1, {"Notify"}},
      {"dismissed", withActions, UserDoes::Dismiss, 20s, {"default", "Open Dayvane"}, 0, {"Notify"}},
      {"still shown when the wait ends", withActions, UserDoes::Nothing, 300ms, {"default", "Open Dayvane"}, 0,
       {"Notify", "CloseNotification"}},
      {"no actions", {"body"}, UserDoes::Click, 20s, {}, 0, {"Notify"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    FakeNotificationServer server(row.capabilities, false, 0, row.user);
    FakeService service(bus.address(), kService, kPath, &server);
    ASSERT_TRUE(service.registered());
    DBusNotifications notifications(bus.clientConnection());
    int windowsOpened = 0;
    const OpenOnClick onClick{[&] {
                                ++windowsOpened;
                                return 3;  // the windows' own status, handed on
                              },
                              std::chrono::system_clock::now() + row.wait};

    EXPECT_EQ(notifyReminders({kLines, {}}, notifications, errorOutput, onClick), row.windowsOpened ? 3 : 0);

    EXPECT_EQ(windowsOpened, row.windowsOpened);
    EXPECT_EQ(server.log.methods(), row.methods);
    const auto calls = server.log.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].arguments[5].toStringList(), row.actionsOffered);
    if (calls.size() > 1) {
      EXPECT_EQ(calls[1].arguments, QVariantList{7u});  // the one it sent
    }
    EXPECT_TRUE(errors.empty());
  }
}

// A server that ends (the session logging out, the server restarted) takes its notification
// with it: nothing is left to wait for.
TEST_F(NotifyTest, theServerEndingWhileWaiting_endsTheRun) {
  FakeNotificationServer server({"body", "actions"});
  auto service = std::make_unique<FakeService>(bus.address(), kService, kPath, &server);
  ASSERT_TRUE(service->registered());
  DBusNotifications notifications(bus.clientConnection());
  bool opened = false;
  const OpenOnClick onClick{[&] {
                              opened = true;
                              return 0;
                            },
                            std::chrono::system_clock::now() + 60s};
  QTimer::singleShot(200, [&] { service.reset(); });
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(notifyReminders({kLines, {}}, notifications, errorOutput, onClick), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);
  EXPECT_EQ(service.get(), nullptr);  // it ended once the server had
  EXPECT_FALSE(opened);
}

// The wait ends with the day whose reminders are shown, or an hour after the notification
// when that is later.
TEST(ClickWaitEnd, theEndOfTheLocalDay_butAnHourAtLeast) {
  const char* oldZone = std::getenv("TZ");
  const std::string keptZone = oldZone ? oldZone : "";
  const auto utc = [](int day, int hour, int minute) {
    return std::chrono::sys_days{std::chrono::year{2026} / 12 / day} + std::chrono::hours(hour) +
           std::chrono::minutes(minute);
  };
  const struct {
    const char* zone;
    std::chrono::system_clock::time_point now, end;
  } rows[] = {
      {"UTC0", utc(13, 9, 0), utc(14, 0, 0)},
      {"UTC0", utc(13, 0, 0), utc(14, 0, 0)},
      {"UTC0", utc(13, 23, 30), utc(14, 0, 30)},
      {"CET-1", utc(13, 10, 0), utc(13, 23, 0)},  // midnight in Berlin
      {"CET-1", utc(13, 23, 10), utc(14, 23, 0)},  // already the 14th there
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.zone);
    ::setenv("TZ", row.zone, 1);
    ::tzset();
    EXPECT_EQ(clickWaitEnd(row.now), row.end);
  }
  if (oldZone) ::setenv("TZ", keptZone.c_str(), 1);
  else ::unsetenv("TZ");
  ::tzset();
}

TEST_F(NotifyTest, nothingDue_sendsNothing) {
  FakeNotificationServer server({"body"});
  FakeService service(bus.address(), kService, kPath, &server);
  DBusNotifications notifications(bus.clientConnection());
  EXPECT_EQ(notifyReminders({{}, {}}, notifications, errorOutput), 0);
  EXPECT_TRUE(server.log.calls().empty());
}

TEST_F(NotifyTest, noServer_saysSoAndFails) {
  DBusNotifications notifications(bus.clientConnection());
  EXPECT_EQ(notifyReminders({kLines, {}}, notifications, errorOutput), 1);
  EXPECT_EQ(errors, std::vector<std::string>{
                        "dayvane: the reminders could not be shown: no notification service answers on the session bus"});
}

// A server that is there but slow is waited for as long as the program's time allows (shortened
// here): an answer within it is success, and no answer is said to be late, not missing.
TEST_F(NotifyTest, aSlowServer_isWaitedFor_andOneThatNeverAnswersIsSaidToBeLate) {
  {
    FakeNotificationServer server({"body"}, /*hang=*/false, /*answerAfterMs=*/300);
    FakeService service(bus.address(), kService, kPath, &server);
    DBusNotifications notifications(bus.clientConnection(), /*timeoutMs=*/10'000);
    EXPECT_EQ(notifyReminders({kLines, {}}, notifications, errorOutput), 0);
    EXPECT_EQ(server.log.calls().size(), 1u);
    EXPECT_TRUE(errors.empty());
  }
  {
    FakeNotificationServer server({"body"}, /*hang=*/true);
    FakeService service(bus.address(), kService, kPath, &server);
    DBusNotifications notifications(bus.clientConnection(), /*timeoutMs=*/200);
    EXPECT_EQ(notifyReminders({kLines, {}}, notifications, errorOutput), 1);
    EXPECT_EQ(server.log.calls().size(), 1u);
  }
  EXPECT_EQ(errors, std::vector<std::string>{"dayvane: the reminders could not be shown: the notification service "
                                             "did not answer within 0.2 seconds"});
}

TEST_F(NotifyTest, aFileNotRead_isReportedAsAStartReportsIt) {
  DBusNotifications notifications(bus.clientConnection());
  EXPECT_EQ(notifyReminders({{}, "Dayvane.ini not found\nThe settings file /x/dayvane.ini could not be read."},
                            notifications, errorOutput),
            1);
  EXPECT_EQ(errors, std::vector<std::string>{"Dayvane.ini not found\nThe settings file /x/dayvane.ini could not be read."});
}

// The built program, with no display, on the private bus.
class NotifyCommand : public NotifyTest {
 protected:
  void SetUp() override {
    NotifyTest::SetUp();
    ASSERT_TRUE(folder.isValid());
    writeFile("dayvane.ini", "events.dat\r\n30\r\nFalse\r\n");
    writeFile("events.dat",
              "05 Jan 1975   Mum and Dad wedding              014    1\r\n"
              "30 Dec 1990   Car service                      000    2\r\n");
  }
  void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // No display: a window the run starts says there is none to show it on.
  int run(const QString& date, QByteArray* standardError = nullptr) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    environment.insert("XDG_CONFIG_HOME", folder.filePath("config"));
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.path());
    program.start(DAYVANE_PROGRAM, {"--notify", "--date", date});
    EXPECT_TRUE(program.waitForFinished(20000));
    if (standardError) *standardError = program.readAllStandardError();
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
  }
  // A record of 30 Dec reminded on its day, its text padded to its 30 places (`characters`: as
  // many as the text takes).
  static std::string dec30Record(const std::string& text, std::size_t characters) {
    return "30 Dec 1990   " + text + std::string(30 - characters, ' ') + "   000    2\r\n";
  }
  // The notification's body for such records, their texts as shown.
  template <std::size_t N>
  static std::string dec30Lines(const std::string (&shown)[N]) {
    std::string body;
    for (const std::string& text : shown) body += (body.empty() ? "" : "\n") + ("*** Today is Dec 30: " + text + " ***");
    return body;
  }
  // One run on 30 Dec 2000 with `records` as the data file: the one notification the server got.
  struct Notification {
    QString title;
    std::string body;
  };
  std::optional<Notification> notifiedOnDec30(const std::string& records) {
    writeFile("events.dat", QByteArray::fromStdString(records));
    FakeNotificationServer server({"body"});
    FakeService service(bus.address(), kService, kPath, &server);
    if (!service.registered()) {
      ADD_FAILURE() << "the notification server is not on the bus";
      return std::nullopt;
    }
    QByteArray standardError;
    EXPECT_EQ(run("2000-12-30", &standardError), 0) << standardError.constData();
    const auto calls = server.log.calls();
    if (calls.size() != 1u) {
      ADD_FAILURE() << calls.size() << " notifications sent";
      return std::nullopt;
    }
    return Notification{calls[0].arguments[3].toString(), calls[0].arguments[4].toString().toStdString()};
  }

  QTemporaryDir folder;
};

TEST_F(NotifyCommand, sendsTheDaysLinesOnce_orNothingWhenNoneIsDue) {
  FakeNotificationServer server({"body", "body-markup"});
  FakeService service(bus.address(), kService, kPath, &server);
  ASSERT_TRUE(service.registered());
  QByteArray standardError;
  EXPECT_EQ(run("2000-12-30", &standardError), 0) << standardError.constData();
  EXPECT_EQ(run("2000-06-01"), 0);
  const auto calls = server.log.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments[3].toString(), "Dayvane: 2 reminders");
  // Today's first, though the file holds it last.
  EXPECT_EQ(calls[0].arguments[4].toString(),
            "*** Today is Dec 30: Car service ***\n6 Days until Jan 05: Mum and Dad wedding 26 Years");
}

// A click replaces the run with `dayvane` started in the settings folder, as a start from the
// menu; here, with no display, it says so. A dismissal ends the run and starts nothing.
TEST_F(NotifyCommand, aClickStartsDayvane_aDismissalEndsTheRun) {
  const struct {
    UserDoes user;
    int status;
    std::string standardError;
  } rows[] = {
      {UserDoes::Click, 1, noGraphicalSessionText() + "\n"},
      {UserDoes::Dismiss, 0, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.status);
    FakeNotificationServer server({"body", "actions"}, false, 0, row.user);
    FakeService service(bus.address(), kService, kPath, &server);
    ASSERT_TRUE(service.registered());
    QByteArray standardError;
    EXPECT_EQ(run("2000-12-30", &standardError), row.status);
    EXPECT_EQ(standardError.toStdString(), row.standardError);
    EXPECT_EQ(server.log.methods(), QStringList{"Notify"});
  }
}

// A NUL in an event's text once ended the body there (6 reminders announced, 2 shown), and ESC
// or BEL went to the server as they stood.
TEST_F(NotifyCommand, controlCharacters_reachTheServerAsReplacements_andEveryReminderArrives) {
  const std::string texts[] = {"Ann", std::string("Bob\0Cat", 7), "Esc\x1B[2J", "Bell\x07", "Tab\there", "Und\x81\x9D"};
  const std::string shown[] = {"Ann", "Bob\xEF\xBF\xBD" "Cat", "Esc\xEF\xBF\xBD[2J", "Bell\xEF\xBF\xBD",
                               "Tab\xEF\xBF\xBDhere", "Und\xEF\xBF\xBD\xEF\xBF\xBD"};
  std::string records;
  for (const std::string& text : texts) records += dec30Record(text, text.size());
  const std::optional<Notification> sent = notifiedOnDec30(records);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->title, "Dayvane: 6 reminders");
  EXPECT_EQ(sent->body, dec30Lines(shown));
}

// Names in any script reach the server exactly as the file holds them (UTF-8 with a mark
// here): no "?" for what Windows-1252 lacks, no isolates around right-to-left names (those are
// for the window's columns only), the 30-character cut counted in characters.
TEST_F(NotifyCommand, namesInAnyScript_reachTheServerAsWritten) {
  const std::string names[] = {"Дмитрий", "李雷", "Αλέξανδρος", "محمد", "Łukasz & Zoë"};
  const auto characters = [](const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
  };
  std::string records = "\xEF\xBB\xBF";
  for (const std::string& name : names) records += dec30Record(name, characters(name));
  const std::optional<Notification> sent = notifiedOnDec30(records);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->title, "Dayvane: 5 reminders");
  EXPECT_EQ(sent->body, dec30Lines(names));
}

TEST_F(NotifyCommand, failsWithTheReason_withoutAServerOrAFile) {
  QByteArray standardError;
  EXPECT_EQ(run("2000-12-30", &standardError), 1);
  EXPECT_EQ(standardError, "dayvane: the reminders could not be shown: no notification service answers on the "
                           "session bus\n");
  QFile::remove(folder.filePath("events.dat"));
  FakeNotificationServer server({"body"});
  FakeService service(bus.address(), kService, kPath, &server);
  EXPECT_EQ(run("2000-12-30", &standardError), 1);
  EXPECT_TRUE(standardError.startsWith("File not opened\nThe data file ")) << standardError.constData();
  EXPECT_TRUE(standardError.contains("No such file or directory")) << standardError.constData();
  EXPECT_TRUE(server.log.calls().empty());
}

TEST_F(NotifyCommand, aBadDate_isRefusedWithStatus2) {
  QByteArray standardError;
  EXPECT_EQ(run("2001-02-29", &standardError), 2);
  EXPECT_EQ(standardError.count('\n'), 1);
}

}  // namespace
}  // namespace dayvane
