// Settings > Online Calendar… and publishing after each save, with a scripted server, a keyring
// in memory and a scripted password prompt: what the dialog shows, what online.ini holds (never
// the password), what the header says while the server works, and that a failure loses nothing.
#include <QComboBox>
#include <QLabel>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTreeWidget>

#include "app/online_publisher.hpp"
#include "app/publish_run.hpp"
#include "online/dav_calendar_server.hpp"
#include "windows/password_dialog.hpp"
#include "online/online_on_demand.hpp"
#include "preferences/online_calendar_dialog.hpp"
#include "tests/editing/editing_fixture.hpp"
#include "tests/preferences/online_fakes.hpp"
#include "services/private_module.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

const QUrl kServer(QStringLiteral("https://dav.example.org"));
const QUrl kHome(QStringLiteral("https://dav.example.org/cal/ann/"));
const QUrl kFamily(QStringLiteral("https://dav.example.org/cal/ann/family/"));
const QUrl kContacts(QStringLiteral("https://dav.example.org/card/ann/contacts/"));
const ServerDiscovery kFound{kHome, {{kFamily, QStringLiteral("Family")}}, {{kContacts, QStringLiteral("Contacts")}}};

class OnlineCalendarTest : public EditingFixture {
 protected:
  ScriptedCalendarServer server;
  MemoryPasswordStore passwords;
  ScriptedPasswordPrompt prompt;

  void startOnline(const std::vector<std::string>& records, bool makeChanges = true) {
    writeSettings("events.dat", "30", "False");
    writeFile("events.dat", records);
    moduleFolder = DAYVANE_MODULE_FOLDER;  // the resources come from the calendar export module
    program = std::make_unique<Program>(outside(dir.path().toStdString(), firstRun), OnlineServices{&server, &passwords, &prompt});
    program->start();
    QCoreApplication::processEvents();  // the start's publish begins once the window shows
    ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
    if (makeChanges) click("cmdChange");
  }
  // A connection set up earlier: online.ini and the keyring's password.
  void setUpEarlier(const QUrl& calendar = kFamily, const QUrl& addressBook = {}) {
    ASSERT_TRUE(writeOnlineSettings(path("online.ini"), {kServer, QStringLiteral("ann"), calendar, addressBook}));
    passwords.stored[{kServer.toString(), QStringLiteral("ann")}] = QStringLiteral("s3cret");
  }

  OnlineCalendarDialog* dialog() { return programWindow<OnlineCalendarDialog>("frmOnlineCalendar"); }
  void openDialog() {
    menuItem("OnlineCalendar")->trigger();
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(dialog()->isVisible());
  }
  void type(const char* box, const QString& text) { control<QLineEdit>(dialog(), box)->setText(text); }
  void connectAs(const QString& address, const QString& user = QStringLiteral("ann"),
                 const QString& password = QStringLiteral("s3cret")) {
    type("txtServer", address);
    type("txtUser", user);
    type("txtPassword", password);
    clickIn(dialog(), "cmdConnect");
  }
  void ok() { control<QDialogButtonBox>(dialog(), "buttons")->button(QDialogButtonBox::Ok)->click(); }
  // Saves; the publish it starts is under way when the events of the moment have been handled.
  void save() {
    click("cmdSaveFile");
    QCoreApplication::processEvents();
  }
  void change(int line, const QString& text) {
    edit(line);
    typeEvent(changeDialog(), text);
    clickIn(changeDialog(), "cmdUpdateRecord");
  }
  // Every file in the settings folder, and below it, that holds `text`.
  std::vector<std::string> filesHolding(const std::string& text) {
    std::vector<std::string> holding;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path().toStdString()))
      if (entry.is_regular_file() && readFile(entry.path().lexically_relative(dir.path().toStdString()).string())
                                             .find(text) != std::string::npos)
        holding.push_back(entry.path().filename().string());
    return holding;
  }
  std::vector<std::string> publishedUids(std::size_t publish) {
    std::vector<std::string> uids;
    for (const CalendarResource& resource : server.published.at(publish).resources) uids.push_back(resource.uid);
    return uids;
  }
};

TEST_F(OnlineCalendarTest, connect_showsWhatItFound_orTheServersReason) {
  startOnline({kAlpha});
  openDialog();
  EXPECT_EQ(menuItem("OnlineCalendar")->text(), "&Online Calendar\u2026");

  // Addresses a password must not go to are refused before anything is sent.
  for (const QString& refused : {QStringLiteral("http://dav.example.org"), QStringLiteral("ftp://localhost")}) {
    connectAs(refused);
    EXPECT_TRUE(dialog()->status().startsWith("The address must start with https://")) << refused.toStdString();
  }
  EXPECT_TRUE(server.discovered.empty());

  for (const QString& reason : {QStringLiteral("Wrong user name or password"), QStringLiteral("No such address"),
                               QStringLiteral("The certificate is not trusted: it is self-signed"),
                               QStringLiteral("No CalDAV there"), QStringLiteral("No answer in 30 seconds")}) {
    connectAs(QStringLiteral("https://dav.example.org"));
    EXPECT_EQ(dialog()->status(), "Connecting…");
    ASSERT_TRUE(server.answerDiscovery(ServerFailure{reason}));
    EXPECT_EQ(dialog()->status(), reason);
    EXPECT_FALSE(control<QComboBox>(dialog(), "cboCalendar")->isEnabled());
  }

  // http:// to this computer is taken.
  connectAs(QStringLiteral("http://127.0.0.1:5232"));
  ASSERT_TRUE(server.answerDiscovery(kFound));
  EXPECT_EQ(server.discovered.back().server, QUrl(QStringLiteral("http://127.0.0.1:5232")));
  EXPECT_EQ(server.discovered.back().password, "s3cret");
  EXPECT_EQ(dialog()->status(), "Found 1 calendar and 1 address book");
  QComboBox* calendars = control<QComboBox>(dialog(), "cboCalendar");
  ASSERT_EQ(calendars->count(), 2);
  EXPECT_EQ(calendars->itemText(0), "New calendar 'Dayvane'");
  EXPECT_EQ(calendars->currentIndex(), 0);
  EXPECT_EQ(calendars->itemText(1), "Family");
}

TEST_F(OnlineCalendarTest, ok_makesTheNewCalendar_keepsThePasswordInTheKeyringOnly_andPublishes) {
  startOnline({kAlpha, kBeta, kGamma});
  openDialog();
  connectAs(QStringLiteral("https://dav.example.org"));
  ASSERT_TRUE(server.answerDiscovery(kFound));
  control<QComboBox>(dialog(), "cboAddressBook")->setCurrentIndex(1);
  ok();

  ASSERT_EQ(server.created.size(), 1u);
  EXPECT_EQ(server.created[0], std::make_pair(kHome, QStringLiteral("Dayvane")));
  const QUrl made(QStringLiteral("https://dav.example.org/cal/ann/dayvane/"));
  const OnlineSettings kept = readOnlineSettings(path("online.ini"));
  EXPECT_EQ(kept, (OnlineSettings{kServer, QStringLiteral("ann"), made, kContacts}));
  EXPECT_EQ(readFile("online.ini").find("s3cret"), std::string::npos);
  EXPECT_EQ(readFile("dayvane.ini"), "events.dat\r\n30\r\nFalse\r\n") << "dayvane.ini unchanged";
  EXPECT_EQ((passwords.stored[{kServer.toString(), QStringLiteral("ann")}]), "s3cret");

  // Published at once: the two reminded records, not the disabled one.
  ASSERT_EQ(server.published.size(), 1u);
  EXPECT_EQ(server.published[0].calendar, made);
  EXPECT_EQ(publishedUids(0), (std::vector<std::string>{program->document().identities()[0],
                                                        program->document().identities()[1]}));
  EXPECT_NE(server.published[0].resources[0].icsText.find("SUMMARY:Alpha"), std::string::npos);
  EXPECT_EQ(mainWindow().header(), "Publishing…");
  ASSERT_TRUE(server.answerPublish(PublishOutcome{2, 0}));
  EXPECT_EQ(mainWindow().header(), "Published");

  // "Publish now" twice with "New calendar 'Dayvane'" chosen: the second publishes into the
  // calendar the first made, and makes no other.
  openDialog();
  connectAs(QStringLiteral("https://dav.example.org"));
  ASSERT_TRUE(server.answerDiscovery(kFound));
  clickIn(dialog(), "cmdPublishNow");
  ASSERT_EQ(server.created.size(), 2u);
  ASSERT_TRUE(server.answerPublish(PublishOutcome{0, 0}));
  clickIn(dialog(), "cmdPublishNow");
  EXPECT_EQ(server.created.size(), 2u);
  ASSERT_EQ(server.published.size(), 3u);
  EXPECT_EQ(server.published[2].calendar, server.published[1].calendar);
  EXPECT_EQ(readOnlineSettings(path("online.ini")).calendar, server.published[1].calendar);
}

// The reminder view opens on its "Today is" header: the start's publish says nothing there
// unless it fails or wrote over events changed elsewhere.
TEST_F(OnlineCalendarTest, atStart_theHeaderStaysTodays_unlessThePublishHasSomethingToSay) {
  const struct {
    std::variant<PublishOutcome, ServerFailure> answer;
    QString header;
  } rows[] = {
      {PublishOutcome{2, 0}, QStringLiteral("Today is 30 Dec 2000")},
      {PublishOutcome{2, 2}, QStringLiteral("2 events changed elsewhere were replaced")},
      {ServerFailure{QStringLiteral("No answer in 30 seconds")}, QStringLiteral("Not published: No answer in 30 seconds")},
  };
  setUpEarlier();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.header.toStdString());
    startOnline({kAlpha, kBeta}, /*makeChanges=*/false);
    EXPECT_EQ(mainWindow().header(), "Today is 30 Dec 2000");
    ASSERT_TRUE(server.answerPublish(row.answer));
    EXPECT_EQ(mainWindow().header(), row.header);
    program.reset();
  }
}

TEST_F(OnlineCalendarTest, eachSave_publishesInTheBackground_andAFailureIsTriedAgainAtTheNextSave) {
  setUpEarlier();
  startOnline({kAlpha, kBeta});
  // At start.
  ASSERT_EQ(server.published.size(), 1u);
  EXPECT_EQ(server.published[0].login.password, "s3cret");
  EXPECT_EQ(server.published[0].calendar, kFamily);
  ASSERT_TRUE(server.answerPublish(PublishOutcome{2, 0}));

  change(0, QStringLiteral("Alpha and Omega"));
  save();
  ASSERT_EQ(server.published.size(), 2u);
  EXPECT_EQ(publishedUids(1), publishedUids(0)) << "a renamed record is the same event";
  EXPECT_NE(server.published[1].resources[0].icsText.find("SUMMARY:Alpha and Omega"), std::string::npos);
  EXPECT_EQ(server.published[1].resources[1].icsText, server.published[0].resources[1].icsText)
      << "an unchanged record's text is the same at every publish";
  EXPECT_EQ(mainWindow().header(), "Publishing…");
  EXPECT_TRUE(mainWindow().isVisible()) << "the window does not wait";

  // The server is down: the file is saved all the same, and the header says why.
  ASSERT_TRUE(server.answerPublish(ServerFailure{QStringLiteral("No answer in 30 seconds")}));
  EXPECT_EQ(mainWindow().header(), "Not published: No answer in 30 seconds");
  EXPECT_FALSE(program->document().isModified());
  EXPECT_NE(readFile("events.dat").find("Alpha and Omega"), std::string::npos);

  // The next save tries again, with everything; changes made elsewhere are counted.
  change(1, QStringLiteral("Beta Two"));
  save();
  ASSERT_EQ(server.published.size(), 3u);
  EXPECT_EQ(server.published[2].resources.size(), 2u);
  ASSERT_TRUE(server.answerPublish(PublishOutcome{2, 2}));
  EXPECT_EQ(mainWindow().header(), "2 events changed elsewhere were replaced");
}

TEST_F(OnlineCalendarTest, aSaveWhilePublishing_isPublishedAfterIt_withTheLatestRecords) {
  setUpEarlier();
  startOnline({kAlpha});
  change(0, QStringLiteral("Alpha 2"));
  save();
  change(0, QStringLiteral("Alpha 3"));
  save();
  EXPECT_EQ(server.published.size(), 1u) << "one publish at a time";
  ASSERT_TRUE(server.answerPublish(PublishOutcome{1, 0}));
  ASSERT_EQ(server.published.size(), 2u);
  EXPECT_NE(server.published[1].resources[0].icsText.find("SUMMARY:Alpha 3"), std::string::npos);
}

// No keyring: the password is asked for at each publish, shown for whom and where, and never
// kept; the one typed in the dialog serves that dialog's publish only.
TEST_F(OnlineCalendarTest, withoutAKeyring_thePasswordIsAskedAtEachPublish_andNeverWritten) {
  passwords.secretService = false;
  setUpEarlier();
  passwords.stored.clear();
  prompt.answers = {QStringLiteral("s3cret")};
  startOnline({kAlpha});
  const std::pair<QString, QString> annOnTheServer{kServer.toString(), QStringLiteral("ann")};
  ASSERT_EQ(prompt.asked, (std::vector{annOnTheServer})) << "at start";
  ASSERT_EQ(server.published.size(), 1u);
  EXPECT_EQ(server.published[0].login.password, "s3cret");
  ASSERT_TRUE(server.answerPublish(PublishOutcome{1, 0}));

  // Each save asks again.
  prompt.answers = {QStringLiteral("s3cret"), QStringLiteral("s3cret")};
  for (const QString& text : {QStringLiteral("Alpha 2"), QStringLiteral("Alpha 3")}) {
    change(0, text);
    save();
    ASSERT_TRUE(server.answerPublish(PublishOutcome{1, 0}));
  }
  EXPECT_EQ(prompt.asked.size(), 3u);
  ASSERT_EQ(server.published.size(), 3u);
  EXPECT_EQ(server.published[2].login.password, "s3cret");
  EXPECT_EQ(mainWindow().header(), "Published");

  // Cancel: nothing is published this time, and the header says so.
  change(0, QStringLiteral("Alpha 4"));
  save();
  EXPECT_EQ(prompt.asked.size(), 4u);
  EXPECT_EQ(server.published.size(), 3u);
  EXPECT_EQ(mainWindow().header(), "Not published: no password given");

  // "Publish now" in the dialog: the password typed there, and no prompt.
  openDialog();
  EXPECT_TRUE(control<QLineEdit>(dialog(), "txtPassword")->text().isEmpty());
  connectAs(QStringLiteral("https://dav.example.org"));
  ASSERT_TRUE(server.answerDiscovery(kFound));
  control<QComboBox>(dialog(), "cboCalendar")->setCurrentIndex(1);
  clickIn(dialog(), "cmdPublishNow");
  EXPECT_EQ(dialog()->status(), "No keyring to keep the password: it is asked for at each publish");
  ASSERT_EQ(server.published.size(), 4u);
  EXPECT_EQ(server.published[3].login.password, "s3cret");
  EXPECT_EQ(prompt.asked.size(), 4u);
  ASSERT_TRUE(server.answerPublish(PublishOutcome{0, 0}));

  // ... for that publish only: the next save asks.
  change(0, QStringLiteral("Alpha 5"));
  save();
  EXPECT_EQ(prompt.asked.size(), 5u);
  EXPECT_TRUE(passwords.stored.empty());
  EXPECT_EQ(filesHolding("s3cret"), std::vector<std::string>{});
}

// The address book's import asks too when no keyring keeps the password; and while a prompt
// shows, whatever else needs the password (a save that the session's end makes, in the
// prompt's own event loop) is told so instead of a second prompt.
TEST_F(OnlineCalendarTest, withoutAKeyring_theAddressBookAsksForThePasswordToo_onePromptAtATime) {
  passwords.secretService = false;
  setUpEarlier(kFamily, kContacts);
  passwords.stored.clear();
  prompt.answers = {QStringLiteral("s3cret")};
  startOnline({kAlpha});
  ASSERT_TRUE(server.answerPublish(PublishOutcome{1, 0}));
  QAction* item = menuItem("ImportFromAddressBook");

  prompt.answers = {std::nullopt};
  item->trigger();
  EXPECT_EQ(prompt.asked.size(), 2u);
  EXPECT_TRUE(server.fetched.empty());
  EXPECT_EQ(mainWindow().header(), "Address book not read: no password given");

  prompt.answers = {QStringLiteral("s3cret")};
  item->trigger();
  EXPECT_EQ(prompt.asked.size(), 3u);
  ASSERT_EQ(server.fetchedAs.size(), 1u);
  EXPECT_EQ(server.fetchedAs[0].password, "s3cret");
  ASSERT_TRUE(server.answerCards(ServerFailure{QStringLiteral("Wrong user name or password")}));

  prompt.answers = {QStringLiteral("s3cret")};
  prompt.whileAsking = [&] {
    change(0, QStringLiteral("Alpha 2"));
    save();
    QCoreApplication::processEvents();  // the save's publish comes queued
  };
  item->trigger();
  EXPECT_EQ(prompt.asked.size(), 4u) << "one prompt, not two";
  EXPECT_EQ(server.published.size(), 1u);
  EXPECT_EQ(mainWindow().header(), "Not published: the password is being asked for already");
  ASSERT_EQ(server.fetchedAs.size(), 2u);
  EXPECT_EQ(server.fetchedAs[1].password, "s3cret");
}

// The prompt itself: for whom and where, the password as dots, and what was typed handed back.
TEST(PasswordDialog, namesTheUserAndTheServer_andShowsThePasswordAsDots) {
  PasswordDialog dialog(QStringLiteral("https://dav.example.org"), QStringLiteral("<b>ann</b>"));
  EXPECT_EQ(dialog.objectName(), "frmPassword");
  auto* question = dialog.findChild<QLabel*>(QStringLiteral("lblPassword"));
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->text(), "The password of <b>ann</b> on https://dav.example.org:");
  EXPECT_EQ(question->textFormat(), Qt::PlainText);
  auto* why = dialog.findChild<QLabel*>(QStringLiteral("lblNoKeyring"));
  ASSERT_NE(why, nullptr);
  EXPECT_EQ(why->text(), "No keyring keeps it: it is asked for at each publish.");
  auto* typed = dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->echoMode(), QLineEdit::Password);
  typed->setText(QStringLiteral("s3cret"));
  EXPECT_EQ(dialog.password(), "s3cret");
}

TEST_F(OnlineCalendarTest, stopPublishing_asksFirst_thenRemovesWhatWasPublished) {
  setUpEarlier();
  startOnline({kAlpha});
  ASSERT_TRUE(server.answerPublish(PublishOutcome{1, 0}));
  openDialog();
  EXPECT_EQ(control<QLineEdit>(dialog(), "txtPassword")->text(), "s3cret") << "from the keyring";

  messages.answers.push_back(Answer::No);
  clickIn(dialog(), "cmdStopPublishing");
  EXPECT_EQ(messages.shown.back(), "Remove every event Dayvane published from the online calendar?");
  EXPECT_EQ(messages.defaults.back(), Answer::No);
  EXPECT_TRUE(server.unpublished.empty());

  messages.answers.push_back(Answer::Yes);
  clickIn(dialog(), "cmdStopPublishing");
  EXPECT_EQ(server.unpublished, std::vector<QUrl>{kFamily});
  EXPECT_EQ(dialog()->status(), "Publishing stopped");
  EXPECT_FALSE(readOnlineSettings(path("online.ini")).publishes());

  // Saves publish nothing from then on.
  change(0, QStringLiteral("Alpha 2"));
  save();
  EXPECT_EQ(server.published.size(), 1u);
}

TEST_F(OnlineCalendarTest, importFromTheAddressBook_goesThroughTheImportPreview) {
  setUpEarlier(kFamily, kContacts);
  startOnline({kAlpha});
  ASSERT_TRUE(server.answerPublish(PublishOutcome{1, 0}));
  QAction* item = menuItem("ImportFromAddressBook");
  EXPECT_EQ(item->text(), "Import Birthdays from A&ddress Book");
  item->trigger();
  EXPECT_EQ(server.fetched, std::vector<QUrl>{kContacts});
  ASSERT_TRUE(server.answerCards(std::string("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Carol King\r\nBDAY:1942-02-09\r\n"
                                             "END:VCARD\r\n")));
  QWidget* preview = programWindow("frmImport");
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(preview->isVisible());
  EXPECT_EQ(control<QTreeWidget>(preview, "lstImport")->topLevelItemCount(), 1);
  clickIn(preview, "cmdImport");
  ASSERT_EQ(program->document().count(), 2);
  EXPECT_NE(program->document().event(1).line.find("Carol King"), std::string::npos);
  EXPECT_EQ(mainWindow().header(), "1 Event Imported");

  // A server's refusal shows in the header; nothing is added.
  item->trigger();
  ASSERT_TRUE(server.answerCards(ServerFailure{QStringLiteral("Wrong user name or password")}));
  EXPECT_EQ(mainWindow().header(), "Address book not read: Wrong user name or password");
  EXPECT_EQ(program->document().count(), 2);
}

// `dayvane --publish`, as the daily timer runs it: the file dayvane.ini names, with the
// identities the window kept, through the same publisher.
TEST_F(OnlineCalendarTest, thePublishRun_publishesWhatTheWindowWould) {
  setUpEarlier();
  startOnline({kAlpha, kBeta});
  ASSERT_TRUE(server.answerPublish(PublishOutcome{2, 0}));
  change(0, QStringLiteral("Alpha and Omega"));
  save();
  ASSERT_TRUE(server.answerPublish(PublishOutcome{1, 0}));
  program.reset();

  ScriptedCalendarServer timerServer;
  timerServer.answerPublishesWith = PublishOutcome{0, 0};
  std::string errors;
  const ErrorOutput collect = [&errors](std::string_view text) { errors += std::string(text) + "\n"; };
  EXPECT_EQ(publishFromFiles(path(""), DAYVANE_MODULE_FOLDER, timerServer, passwords, collect), 0) << errors;
  ASSERT_EQ(timerServer.published.size(), 1u);
  EXPECT_EQ(timerServer.published[0].calendar, kFamily);
  ASSERT_EQ(timerServer.published[0].resources.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(timerServer.published[0].resources[i].uid, server.published[1].resources[i].uid);
    EXPECT_EQ(timerServer.published[0].resources[i].icsText, server.published[1].resources[i].icsText);
  }
  EXPECT_TRUE(errors.empty()) << errors;

  // The server's reason, on standard error.
  timerServer.answerPublishesWith = ServerFailure{QStringLiteral("Wrong user name or password")};
  EXPECT_EQ(publishFromFiles(path(""), DAYVANE_MODULE_FOLDER, timerServer, passwords, collect), 1);
  EXPECT_EQ(errors, "dayvane: Not published: Wrong user name or password\n");

  // Nothing set up: nothing to do, and nothing said.
  errors.clear();
  std::filesystem::remove(path("online.ini"));
  EXPECT_EQ(publishFromFiles(path(""), DAYVANE_MODULE_FOLDER, timerServer, passwords, collect), 0);
  EXPECT_EQ(timerServer.published.size(), 2u);
  EXPECT_TRUE(errors.empty());
}

// The online module missing beside the program: what would speak to the server says which file
// and why, in the header and on standard error, and the window and its saves go on.
TEST_F(OnlineCalendarTest, withoutTheOnlineModule_thePublishSaysWhichFileAndWhy_andTheProgramGoesOn) {
  const std::filesystem::path module = path("libdayvane_online.so");
  OnlineOnDemand online([&] { return loadModule<OnlineModule>(module); },
                        [file = path("online-published.txt")] { return file; });
  setUpEarlier();
  writeSettings("events.dat", "30", "False");
  writeFile("events.dat", {kAlpha, kBeta});
  moduleFolder = DAYVANE_MODULE_FOLDER;
  program = std::make_unique<Program>(outside(dir.path().toStdString(), firstRun),
                                      OnlineServices{&online.calendarServer(), &online.passwords()});
  program->start();
  ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
  const QString notPublished = QStringLiteral("Not published: the online module could not be loaded: ") +
                               QString::fromStdString(module.string()) +
                               QStringLiteral(": cannot open shared object file: No such file or directory");
  const auto headerSays = [&](const QString& text) {
    for (QDeadlineTimer bound(30'000); mainWindow().header() != text && !bound.hasExpired();)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return mainWindow().header() == text;
  };
  EXPECT_TRUE(headerSays(notPublished)) << mainWindow().header().toStdString();

  click("cmdChange");
  change(0, QStringLiteral("Alpha and Omega"));
  save();
  EXPECT_TRUE(headerSays(notPublished)) << mainWindow().header().toStdString();
  EXPECT_NE(readFile("events.dat").find("Alpha and Omega"), std::string::npos);
  EXPECT_FALSE(programEnd.ended());
  EXPECT_TRUE(mainWindow().isVisible());

  // `dayvane --publish`: the same words on standard error, and status 1.
  program.reset();
  std::string errors;
  const ErrorOutput collect = [&errors](std::string_view text) { errors += std::string(text) + "\n"; };
  EXPECT_EQ(publishFromFiles(path(""), DAYVANE_MODULE_FOLDER, online.calendarServer(), online.passwords(), collect), 1);
  EXPECT_EQ(errors, "dayvane: " + notPublished.toStdString() + "\n");
}

}  // namespace

// The first start moves the program into the configuration folder: the list of what was
// published is kept there from then on, beside online.ini, and not where the program started.
TEST_F(OnlineCalendarTest, afterTheFirstStart_whatWasPublishedIsKeptInTheNewFolder) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const std::filesystem::path startedIn = std::filesystem::current_path();
  const std::filesystem::path config = std::filesystem::path(home.path().toStdString()) / ".config" / "dayvane";
  firstRun.configDirectory = config;
  messages.answers = {Answer::Yes};
  moduleFolder = DAYVANE_MODULE_FOLDER;
  const Outside world = outside(dir.path().toStdString(), firstRun);
  // As the windows program makes it: nothing answers on this port, and with no record to send
  // nothing needs to.
  DavCalendarServer calendar(publishedStateFileIn(world.workingFolder));
  program = std::make_unique<Program>(world, OnlineServices{&calendar, &passwords, &prompt});
  program->start();
  std::filesystem::current_path(startedIn);  // the first start moved the process too
  ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
  ASSERT_EQ(world.workingFolder.path(), config);

  // A calendar set up in the new folder, then a save.
  const QUrl local(QStringLiteral("http://127.0.0.1:9/"));
  ASSERT_TRUE(writeOnlineSettings(config / "online.ini",
                                  {local, QStringLiteral("ann"), local.resolved(QUrl(QStringLiteral("cal/"))), {}}));
  passwords.stored[{local.toString(), QStringLiteral("ann")}] = QStringLiteral("s3cret");
  save();
  for (int turn = 0; turn < 1000 && program->publisher()->isPublishing(); ++turn)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(mainWindow().header(), "Published");
  EXPECT_TRUE(std::filesystem::exists(config / kPublishedStateFileName));
  EXPECT_FALSE(std::filesystem::exists(path(kPublishedStateFileName)));
}
