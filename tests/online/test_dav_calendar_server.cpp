// The CalDAV and CardDAV client against a real Radicale on a loopback port.
#include <QDir>
#include <QFile>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "canned_server.hpp"
#include "published_events.hpp"
#include "online/dav_calendar_server.hpp"
#include "radicale_server.hpp"
#include "server_calls.hpp"

// Failures name their reason in the test output.
inline std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }

namespace dayvane {
namespace {

using testing::await;
using testing::ReadBack;
using testing::readBackText;
using testing::reasonOf;
using testing::resource;

// Reads the whole file as bytes. readBack checks that the file exists first, so a missing file
// gives nothing rather than an attempt to parse empty text.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<ReadBack> readBack(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) return std::nullopt;
  return readBackText(fileText(path));
}

// The members are built in the order they are declared, so each test gets its own Radicale on a
// new port, its own settings folder, and a client whose published-state file is inside that
// folder.
class DavServerTest : public ::testing::Test {
 protected:
  // If Radicale did not come up, the test stops here with the reason the server object gave.
  void SetUp() override { ASSERT_TRUE(radicale.started()) << radicale.failure(); }

  ServerLogin login() const { return {radicale.url(), radicale.user(), radicale.password()}; }

  ServerCollection newCalendar(const QString& name = QStringLiteral("Dayvane")) {
    // The absolute path replaces the server URL's path, so the home is the user's top-level
    // folder.
    const QUrl home = radicale.url().resolved(QUrl(QStringLiteral("/alice/")));
    // A failure is recorded by the EXPECT below with the client's reason.
    auto made = await<ServerCollection>([&](auto done) { server.createCalendar(login(), home, name, done); });
    EXPECT_TRUE(std::holds_alternative<ServerCollection>(made)) << reasonOf(made);
    return std::get<ServerCollection>(made);
  }

  std::variant<PublishOutcome, ServerFailure> publish(const QUrl& calendar, std::vector<CalendarResource> resources,
                                                      const ServerLogin& as) {
    // The lambda takes resources by reference. That is safe because await returns only after the
    // callback has come or the bound has passed.
    return await<PublishOutcome>([&](auto done) { server.publish(as, calendar, resources, done); });
  }
  PublishOutcome published(const QUrl& calendar, std::vector<CalendarResource> resources) {
    auto result = publish(calendar, std::move(resources), login());
    EXPECT_TRUE(std::holds_alternative<PublishOutcome>(result)) << reasonOf(result);
    // After a failure both counts are -1, so every count the caller checks also fails, and no
    // std::get throws.
    return std::holds_alternative<PublishOutcome>(result) ? std::get<PublishOutcome>(result) : PublishOutcome{-1, -1};
  }

  // The folder Radicale keeps a collection in.
  std::filesystem::path folderOf(const QUrl& collection) const {
    // The last non-empty path segment names the folder. For example, ".../family/" gives "family",
    // which is joined to the user's folder.
    const QStringList parts = collection.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return radicale.userFolder() / parts.back().toStdString();
  }

  testing::RadicaleServer radicale;
  QTemporaryDir settings;
  DavCalendarServer server{settings.filePath(QStringLiteral("online-published.txt")).toStdString()};
};

TEST_F(DavServerTest, FindsTheCalendarsAndAddressBooksFromTheServersBareAddress) {
  // The user's own calendar of tasks only, one of events, and an address book, made as their
  // other programs would.
  const QUrl home = radicale.url().resolved(QUrl(QStringLiteral("/alice/")));
  // An extended MKCOL makes each collection with its type, display name and, for calendars, the
  // components it takes.
  auto make = [&](const char* path, const QByteArray& body) {
    return testing::httpRequest("MKCOL", home.resolved(QUrl(QLatin1String(path))), radicale.user(), radicale.password(),
                                body, "application/xml").status;
  };
  const QByteArray events =
      "<?xml version=\"1.0\"?><D:mkcol xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\"><D:set><D:prop>"
      "<D:resourcetype><D:collection/><C:calendar/></D:resourcetype><D:displayname>Family</D:displayname>"
      "<C:supported-calendar-component-set><C:comp name=\"VEVENT\"/></C:supported-calendar-component-set>"
      "</D:prop></D:set></D:mkcol>";
  QByteArray tasks = events;
  // replace changes the array in place and returns it, so the task calendar differs from the event
  // one only in VTODO and its name.
  tasks.replace("VEVENT", "VTODO").replace("Family", "Chores");
  const QByteArray book =
      "<?xml version=\"1.0\"?><D:mkcol xmlns:D=\"DAV:\" xmlns:A=\"urn:ietf:params:xml:ns:carddav\"><D:set><D:prop>"
      "<D:resourcetype><D:collection/><A:addressbook/></D:resourcetype><D:displayname>Contacts</D:displayname>"
      "</D:prop></D:set></D:mkcol>";
  // 201 Created is what Radicale answers for a new collection.
  ASSERT_EQ(make("family/", events), 201);
  ASSERT_EQ(make("chores/", tasks), 201);
  ASSERT_EQ(make("contacts/", book), 201);

  auto found = await<ServerDiscovery>([&](auto done) { server.discover(login(), done); });
  ASSERT_TRUE(std::holds_alternative<ServerDiscovery>(found)) << reasonOf(found);
  const ServerDiscovery& discovery = std::get<ServerDiscovery>(found);
  EXPECT_EQ(discovery.calendarHome, home);
  // Only the event calendar is listed. The task-only calendar is expected nowhere in the
  // discovery.
  EXPECT_EQ(discovery.calendars, (std::vector<ServerCollection>{{home.resolved(QUrl(QStringLiteral("family/"))), QStringLiteral("Family")}}));
  EXPECT_EQ(discovery.addressBooks,
            (std::vector<ServerCollection>{{home.resolved(QUrl(QStringLiteral("contacts/"))), QStringLiteral("Contacts")}}));

  // A calendar made by the program is listed from then on, by its name.
  const ServerCollection made = newCalendar(QStringLiteral("Dayvane's <dates> & more"));
  auto again = await<ServerDiscovery>([&](auto done) { server.discover(login(), done); });
  ASSERT_TRUE(std::holds_alternative<ServerDiscovery>(again)) << reasonOf(again);
  const auto& calendars = std::get<ServerDiscovery>(again).calendars;
  // The comparison covers the name too, so the name's angle brackets and ampersand must come back
  // unchanged through the XML.
  EXPECT_NE(std::find(calendars.begin(), calendars.end(), made), calendars.end());
  // Two calendars: the event one and the one just made. The task calendar is still left out.
  EXPECT_EQ(calendars.size(), 2u);
}

TEST_F(DavServerTest, FirstPublishPutsEveryResourceThereAsAYearlyEventWithItsAlarm) {
  const ServerCollection calendar = newCalendar();
  // The summaries carry a semicolon, quotes, a comma and non-ASCII letters, all of which iCalendar
  // text must escape or encode for the read-back to match.
  const PublishOutcome outcome = published(calendar.url, {resource("a1", "Grandma Åsa's birthday", 3, 14, 7),
                                                          resource("b2", "Wedding anniversary", 6, 1, 1),
                                                          resource("c3", "Ünal; \"quoted\", comma", 12, 31, 30)});
  // One PUT for each resource, and nothing replaced, because the calendar was empty.
  EXPECT_EQ(outcome.requests, 3);
  EXPECT_EQ(outcome.replaced, 0);
  const auto folder = folderOf(calendar.url);
  // Each resource lands in a file named after its uid followed by .ics.
  EXPECT_EQ(readBack(folder / "a1.ics"), (ReadBack{"Grandma Åsa's birthday", true, 7}));
  EXPECT_EQ(readBack(folder / "b2.ics"), (ReadBack{"Wedding anniversary", true, 1}));
  EXPECT_EQ(readBack(folder / "c3.ics"), (ReadBack{"Ünal; \"quoted\", comma", true, 30}));
}

TEST_F(DavServerTest, OneChangeSendsOneRequestAndWhatIsGoneIsDeleted) {
  const ServerCollection calendar = newCalendar();
  std::vector<CalendarResource> resources{resource("a1", "Anna", 1, 2, 3), resource("b2", "Bert", 4, 5, 6),
                                          resource("c3", "Carla", 7, 8, 9)};
  ASSERT_EQ(published(calendar.url, resources).requests, 3);

  // Nothing changed: nothing is sent at all. The DTSTAMP alone changing is no change.
  int before = server.requestsSent();
  resources[0].icsText = resource("a1", "Anna", 1, 2, 3).icsText;
  // Both the outcome and the client's own counter stay unchanged, so no request of any kind went
  // out, not even one that only asks.
  EXPECT_EQ(published(calendar.url, resources).requests, 0);
  EXPECT_EQ(server.requestsSent(), before);

  // The summary and the alarm both change on one resource, and that still makes one request.
  resources[1] = resource("b2", "Bert, renamed", 4, 5, 10);
  before = server.requestsSent();
  EXPECT_EQ(published(calendar.url, resources).requests, 1);
  EXPECT_EQ(server.requestsSent(), before + 1);
  const auto folder = folderOf(calendar.url);
  EXPECT_EQ(readBack(folder / "b2.ics"), (ReadBack{"Bert, renamed", true, 10}));

  // Dropping c3 from the list makes one DELETE.
  resources.erase(resources.begin() + 2);
  before = server.requestsSent();
  EXPECT_EQ(published(calendar.url, resources).requests, 1);
  EXPECT_EQ(server.requestsSent(), before + 1);
  EXPECT_FALSE(std::filesystem::exists(folder / "c3.ics"));
  EXPECT_TRUE(std::filesystem::exists(folder / "a1.ics"));

  // Stop publishing: all that was published goes, and the next publish starts afresh.
  auto removed = await<PublishOutcome>([&](auto done) { server.unpublish(login(), calendar.url, done); });
  ASSERT_TRUE(std::holds_alternative<PublishOutcome>(removed)) << reasonOf(removed);
  // Two requests, one for each resource still published, a1 and b2.
  EXPECT_EQ(std::get<PublishOutcome>(removed).requests, 2);
  EXPECT_FALSE(std::filesystem::exists(folder / "a1.ics"));
  EXPECT_FALSE(std::filesystem::exists(folder / "b2.ics"));
  // After unpublishing, the client treats everything as new and puts both again.
  EXPECT_EQ(published(calendar.url, resources).requests, 2);
}

TEST_F(DavServerTest, LeavesWhatTheUserMadeOnTheServerAlone) {
  const ServerCollection calendar = newCalendar();
  // A 0-day alarm, made by the same helper, stands in for an event the user created elsewhere.
  const CalendarResource dentist = resource("dentist", "Dentist", 2, 2, 0);
  const QUrl theirs = calendar.url.resolved(QUrl(QStringLiteral("dentist.ics")));
  // The raw PUT goes around the client, so the client has no record of dentist.ics.
  ASSERT_EQ(testing::httpRequest("PUT", theirs, radicale.user(), radicale.password(),
                                 QByteArray::fromStdString(dentist.icsText), "text/calendar").status, 201);
  const auto folder = folderOf(calendar.url);
  const std::string before = fileText(folder / "dentist.ics");

  EXPECT_EQ(published(calendar.url, {resource("a1", "Anna", 1, 2, 3)}).requests, 1);
  // The empty list deletes only a1, the one the client published.
  EXPECT_EQ(published(calendar.url, {}).requests, 1);
  auto removed = await<PublishOutcome>([&](auto done) { server.unpublish(login(), calendar.url, done); });
  EXPECT_TRUE(std::holds_alternative<PublishOutcome>(removed)) << reasonOf(removed);

  // The file must be identical byte for byte after the publish, the empty publish and the
  // unpublish.
  EXPECT_EQ(fileText(folder / "dentist.ics"), before);
  // One of the program's names taken by the user's own event: theirs is kept and the user told.
  auto clash = publish(calendar.url, {resource("dentist", "Not the dentist", 5, 5, 0), resource("b2", "Bert", 4, 5, 6)}, login());
  EXPECT_TRUE(reasonOf(clash).contains(QStringLiteral("did not make"))) << reasonOf(clash);
  EXPECT_TRUE(reasonOf(clash).contains(QStringLiteral("dentist.ics"))) << reasonOf(clash);
  EXPECT_EQ(fileText(folder / "dentist.ics"), before);
  EXPECT_EQ(readBack(folder / "b2.ics"), (ReadBack{"Bert", true, 6}));
}

TEST_F(DavServerTest, AChangeMadeOnTheServerIsWrittenOverAndCounted) {
  const ServerCollection calendar = newCalendar();
  std::vector<CalendarResource> resources{resource("a1", "Anna", 1, 2, 3), resource("b2", "Bert", 4, 5, 6)};
  ASSERT_EQ(published(calendar.url, resources).requests, 2);
  // Another program changes both; the file then changes one of them.
  for (const char* name : {"a1", "b2"}) {
    const QUrl href = calendar.url.resolved(QUrl(QLatin1String(name) + QStringLiteral(".ics")));
    const int status = testing::httpRequest("PUT", href, radicale.user(), radicale.password(),
                                            QByteArray::fromStdString(resource(name, "Changed on the phone", 9, 9, 0).icsText),
                                            "text/calendar").status;
    // Radicale answers 201 for a new resource and 204 for a replaced one, and either is accepted
    // here.
    ASSERT_TRUE(status == 201 || status == 204) << name << " " << status;
  }
  resources[0] = resource("a1", "Anna again", 1, 2, 4);
  const PublishOutcome outcome = published(calendar.url, resources);
  // Only a1 changed in the list, so b2 is not sent even though it also changed on the server.
  EXPECT_EQ(outcome.requests, 1);
  // replaced counts a1, the one resource whose server copy had changed and was written over.
  EXPECT_EQ(outcome.replaced, 1);
  EXPECT_EQ(readBack(folderOf(calendar.url) / "a1.ics"), (ReadBack{"Anna again", true, 4}));
}

TEST_F(DavServerTest, AFailureStopsKeepsWhatWasDoneAndTheNextPublishSendsTheRest) {
  const ServerCollection calendar = newCalendar();
  // The text begins like a calendar but is invalid, so Radicale rejects it with 400.
  CalendarResource broken{"b2", "BEGIN:VCALENDAR\r\nthis is no calendar\r\n"};
  // a1 comes before the broken resource and c3 after it, so the failure shows which of them were
  // sent.
  auto failed = publish(calendar.url, {resource("a1", "Anna", 1, 2, 3), broken, resource("c3", "Carla", 7, 8, 9)}, login());
  ASSERT_TRUE(std::holds_alternative<ServerFailure>(failed));
  EXPECT_TRUE(reasonOf(failed).contains(QStringLiteral("400"))) << reasonOf(failed);

  // The wrong password: refused in words, nothing sent that changes anything.
  ServerLogin wrong = login();
  wrong.password = QStringLiteral("wrong");
  auto refused = publish(calendar.url, {resource("a1", "Anna", 1, 2, 3), resource("b2", "Bert", 4, 5, 6), resource("c3", "Carla", 7, 8, 9)}, wrong);
  EXPECT_EQ(reasonOf(refused), QStringLiteral("wrong user name or password"));

  // The same three resources as the refused call, now with the right password.
  const PublishOutcome rest = published(calendar.url, {resource("a1", "Anna", 1, 2, 3), resource("b2", "Bert", 4, 5, 6),
                                                       resource("c3", "Carla", 7, 8, 9)});
  EXPECT_EQ(rest.requests, 2);  // a1 got there the first time
  const auto folder = folderOf(calendar.url);
  // b2 is now a valid resource, and all three files read back as calendars.
  for (const char* name : {"a1.ics", "b2.ics", "c3.ics"}) EXPECT_TRUE(readBack(folder / name)) << name;
}

TEST_F(DavServerTest, FetchesOnlyTheCardsWithABirthdayOrAnAnniversary) {
  const QUrl book = radicale.url().resolved(QUrl(QStringLiteral("/alice/contacts/")));
  // The address book is made with no display name; only its type is set.
  ASSERT_EQ(testing::httpRequest("MKCOL", book, radicale.user(), radicale.password(),
                                 "<?xml version=\"1.0\"?><D:mkcol xmlns:D=\"DAV:\" xmlns:A=\"urn:ietf:params:xml:ns:carddav\">"
                                 "<D:set><D:prop><D:resourcetype><D:collection/><A:addressbook/></D:resourcetype>"
                                 "</D:prop></D:set></D:mkcol>",
                                 "application/xml").status, 201);
  // Anna has a birthday, Bert an anniversary in the basic date form, and Carl neither.
  const std::pair<const char*, const char*> cards[] = {
      {"anna", "FN:Anna Berg\r\nN:Berg;Anna;;;\r\nBDAY:1970-03-14\r\n"},
      {"bert", "FN:Bert Holm\r\nN:Holm;Bert;;;\r\nANNIVERSARY:19990601\r\n"},
      {"carl", "FN:Carl Nobirthday\r\nN:Nobirthday;Carl;;;\r\nTEL:123\r\n"},
  };
  for (const auto& [uid, lines] : cards) {
    // Each card's UID is also its file name, followed by .vcf.
    const QByteArray card = QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nUID:") + uid + "\r\n" + lines + "END:VCARD\r\n";
    ASSERT_EQ(testing::httpRequest("PUT", book.resolved(QUrl(QLatin1String(uid) + QStringLiteral(".vcf"))), radicale.user(),
                                   radicale.password(), card, "text/vcard").status, 201) << uid;
  }
  auto fetched = await<std::string>([&](auto done) { server.fetchBirthdayCards(login(), book, done); });
  ASSERT_TRUE(std::holds_alternative<std::string>(fetched)) << reasonOf(fetched);
  const std::string text = std::get<std::string>(fetched);
  EXPECT_NE(text.find("FN:Anna Berg"), std::string::npos) << text;
  EXPECT_NE(text.find("BDAY:1970-03-14"), std::string::npos) << text;
  EXPECT_NE(text.find("FN:Bert Holm"), std::string::npos) << text;
  // No line of Carl's card may appear, not even his name.
  EXPECT_EQ(text.find("Carl"), std::string::npos) << text;
}

// Failures before any server speaks: each in words the user can act on.
TEST(DavServerFailures, SayWhatWentWrong) {
  // No fixture here, so no Radicale: each failure comes from a missing host, from refused input,
  // or from a canned server.
  QTemporaryDir settings;
  DavCalendarServer server(settings.filePath(QStringLiteral("published")).toStdString());
  auto discover = [&](const QUrl& url) {
    // Only the reason text is kept. It is "(succeeded)" if discovery unexpectedly works.
    return reasonOf(await<ServerDiscovery>([&](auto done) { server.discover({url, "alice", "secret"}, done); }));
  };
  // Nothing listening.
  const QUrl down(QStringLiteral("http://127.0.0.1:%1").arg(testing::freePort()));
  {
    // freePort's port has no listener when the connection is tried.
    const QString reason = discover(down);
    EXPECT_TRUE(reason.contains(QStringLiteral("connection refused"))) << reason;
  }
  // A password typed into the address is never shown back.
  QUrl typedWithPassword = down;
  // The user info holds both the user name and the password, so the password is part of the URL.
  typedWithPassword.setUserInfo(QStringLiteral("alice:hunter2"));
  {
    const QString reason = discover(typedWithPassword);
    EXPECT_FALSE(reason.contains(QStringLiteral("hunter2"))) << reason;
  }
  // An unsupported scheme takes a different failure path, and that reason must hide the password
  // too.
  typedWithPassword.setScheme(QStringLiteral("ftp"));
  {
    const QString reason = discover(typedWithPassword);
    EXPECT_FALSE(reason.contains(QStringLiteral("hunter2"))) << reason;
  }
  // No such host.
  EXPECT_TRUE(discover(QUrl(QStringLiteral("https://no-such-host.invalid"))).startsWith(QStringLiteral("no such address")));
  // The password is never sent over plain http to another computer.
  EXPECT_TRUE(discover(QUrl(QStringLiteral("http://example.org"))).contains(QStringLiteral("only over https")));
  // A server that accepts and never answers.
  testing::CannedServer silent{QByteArray()};
  // The short timeout makes the silent server fail quickly. It also stays set for every later
  // discovery in this test.
  server.setTimeout(std::chrono::milliseconds(300));
  {
    const QString reason = discover(silent.url());
    EXPECT_TRUE(reason.startsWith(QStringLiteral("timed out"))) << reason;
  }
  // A server that sends its client on to another host.
  testing::CannedServer elsewhere{"HTTP/1.1 301 Moved\r\nLocation: https://dav.example.net/caldav/\r\nContent-Length: 0\r\n\r\n"};
  {
    const QString reason = discover(elsewhere.url());
    EXPECT_TRUE(reason.contains(QStringLiteral("another host, dav.example.net"))) << reason;
  }
  // A reply with a document type, whose entities are never expanded.
  const QByteArray laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;\">]>"
      "<multistatus xmlns=\"DAV:\"><response><href>&b;</href></response></multistatus>";
  // Content-Length matches the body exactly, so the failure can come only from the document type,
  // not from a short or long body.
  testing::CannedServer dtd{"HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\nContent-Length: " +
                            QByteArray::number(laughs.size()) + "\r\n\r\n" + laughs};
  {
    const QString reason = discover(dtd.url());
    EXPECT_TRUE(reason.contains(QStringLiteral("document type"))) << reason;
  }
  // A reply larger than any the client reads.
  testing::CannedServer huge{"HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\nContent-Length: 100000000\r\n\r\n<"};
  {
    // Only one byte follows a header that announces 100000000, so the size is judged from the
    // announced length and the body never has to arrive.
    const QString reason = discover(huge.url());
    EXPECT_TRUE(reason.contains(QStringLiteral("larger than"))) << reason;
  }
  // A reply cut short: the connection closed before the length it announced.
  testing::CannedServer cut{"HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\nConnection: close\r\nContent-Length: 500\r\n\r\n<multistatus xmlns=\"DAV:\">"};
  {
    // 500 bytes are announced but far fewer are sent before the close.
    const QString reason = discover(cut.url());
    EXPECT_TRUE(reason.contains(QStringLiteral("closed the connection"))) << reason;
  }
  // A web server that is no calendar server.
  testing::CannedServer web{"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 5\r\n\r\nhello"};
  {
    // A 200 with HTML is not a failure at the HTTP level, so the reason comes from the reply not
    // being a multistatus.
    const QString reason = discover(web.url());
    EXPECT_TRUE(reason.startsWith(QStringLiteral("no CalDAV there"))) << reason;
  }
}

// What a server does that Radicale does not: refuse MKCALENDAR, give no ETag for a PUT.
TEST(DavServerWithCannedReplies, MakesTheCalendarByExtendedMkcolWhereMkcalendarIsRefused) {
  QTemporaryDir settings;
  DavCalendarServer server(settings.filePath(QStringLiteral("published")).toStdString());
  // The replies are given in order: 405 for the first request, then 201 for the second.
  testing::CannedServer canned{QList<QByteArray>{"HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n\r\n",
                                                 "HTTP/1.1 201 Created\r\nContent-Length: 0\r\n\r\n"}};
  const ServerLogin login{canned.url(), "alice", "secret"};
  auto made = await<ServerCollection>(
      [&](auto done) { server.createCalendar(login, canned.url().resolved(QUrl(QStringLiteral("/alice/"))), "Dayvane", done); });
  ASSERT_TRUE(std::holds_alternative<ServerCollection>(made)) << reasonOf(made);
  EXPECT_EQ(std::get<ServerCollection>(made).name, QStringLiteral("Dayvane"));
  // Exactly two requests: one refused MKCALENDAR, then the extended MKCOL.
  ASSERT_EQ(canned.requests.size(), 2);
  const QByteArray path = std::get<ServerCollection>(made).url.path().toUtf8();
  // A request line is the method, the path and a space, so the check also ties both requests to
  // the calendar's own path.
  EXPECT_TRUE(canned.requests[0].startsWith("MKCALENDAR " + path + " ")) << canned.requests[0].toStdString();
  EXPECT_TRUE(canned.requests[1].startsWith("MKCOL " + path + " ")) << canned.requests[1].toStdString();
}

TEST(DavServerWithCannedReplies, AsksForTheEtagThatAPutReplyLeftOutAndChangesWithIt) {
  QTemporaryDir settings;
  DavCalendarServer server(settings.filePath(QStringLiteral("published")).toStdString());
  const QByteArray etagReply =
      "<?xml version=\"1.0\"?><multistatus xmlns=\"DAV:\"><response><href>/cal/a1.ics</href><propstat><prop>"
      "<getetag>\"fetched-1\"</getetag></prop><status>HTTP/1.1 200 OK</status></propstat></response></multistatus>";
  // The first PUT gets 201 with no ETag, the lookup that follows gets a multistatus carrying one,
  // and the second PUT gets 204.
  testing::CannedServer canned{QList<QByteArray>{
      "HTTP/1.1 201 Created\r\nContent-Length: 0\r\n\r\n",
      "HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\nContent-Length: " + QByteArray::number(etagReply.size()) +
          "\r\n\r\n" + etagReply,
      "HTTP/1.1 204 No Content\r\nETag: \"2\"\r\nContent-Length: 0\r\n\r\n"}};
  const ServerLogin login{canned.url(), "alice", "secret"};
  const QUrl calendar = canned.url().resolved(QUrl(QStringLiteral("/cal/")));
  auto publish = [&](const char* summary) {
    return await<PublishOutcome>([&](auto done) { server.publish(login, calendar, {resource("a1", summary, 1, 2, 3)}, done); });
  };
  auto first = publish("Anna");
  ASSERT_TRUE(std::holds_alternative<PublishOutcome>(first)) << reasonOf(first);
  auto second = publish("Anna, changed");
  ASSERT_TRUE(std::holds_alternative<PublishOutcome>(second)) << reasonOf(second);
  // The ETag lookup comes right after the first PUT, as part of the first publish, so there are
  // three requests in all.
  ASSERT_EQ(canned.requests.size(), 3);
  EXPECT_TRUE(canned.requests[0].startsWith("PUT /cal/a1.ics ")) << canned.requests[0].toStdString();
  // A create-only PUT, which fails rather than writes over a resource that already exists.
  EXPECT_TRUE(canned.requests[0].contains("\r\nIf-None-Match: *")) << canned.requests[0].toStdString();
  EXPECT_TRUE(canned.requests[1].startsWith("PROPFIND /cal/a1.ics ")) << canned.requests[1].toStdString();
  // The change is conditional on the ETag that the lookup returned.
  EXPECT_TRUE(canned.requests[2].contains("\r\nIf-Match: \"fetched-1\"")) << canned.requests[2].toStdString();
  // The second publish counts only its own PUT.
  EXPECT_EQ(std::get<PublishOutcome>(second).requests, 1);
}

TEST(DavServerTls, ACertificateTheSystemTrustsIsTakenAndAnUntrustedOneRefusedWithItsReason) {
  QTemporaryDir folder;
  const auto certificate = testing::makeCertificate(folder.path());
  ASSERT_TRUE(certificate);
  // Over TLS, url() names localhost, the name the certificate is made for.
  testing::RadicaleServer radicale(certificate);
  ASSERT_TRUE(radicale.started()) << radicale.failure();
  const ServerLogin login{radicale.url(), radicale.user(), radicale.password()};
  {
    // The first object is made while the self-signed certificate is not yet trusted.
    DavCalendarServer server(folder.filePath(QStringLiteral("published")).toStdString());
    auto found = await<ServerDiscovery>([&](auto done) { server.discover(login, done); });
    EXPECT_EQ(reasonOf(found), QStringLiteral("the certificate of localhost is not trusted: it is self-signed"));
  }
  const QSslConfiguration system = QSslConfiguration::defaultConfiguration();
  QSslConfiguration trusting = system;
  trusting.addCaCertificates(certificate->certificate);
  // The new default configuration adds the test certificate as a trusted authority, and the object
  // made after this uses it.
  QSslConfiguration::setDefaultConfiguration(trusting);
  {
    DavCalendarServer server(folder.filePath(QStringLiteral("published")).toStdString());
    auto found = await<ServerDiscovery>([&](auto done) { server.discover(login, done); });
    EXPECT_TRUE(std::holds_alternative<ServerDiscovery>(found)) << reasonOf(found);
  }
  // The default configuration is put back, so later tests in the same process see the system's
  // trust again.
  QSslConfiguration::setDefaultConfiguration(system);
}

}  // namespace
}  // namespace dayvane
