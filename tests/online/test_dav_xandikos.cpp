// The CalDAV and CardDAV client against a second server, a real Xandikos on a loopback port:
// from its bare address to a calendar of the program's own, published, changed and emptied,
// and the birthdays of its address book.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "online/dav_calendar_server.hpp"
#include "published_events.hpp"
#include "radicale_server.hpp"
#include "server_calls.hpp"
#include "xandikos_server.hpp"

// This lets gtest print QString values, such as the reasons shown after a failed assertion, as
// readable text.
inline std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }

namespace dayvane {
namespace {

using testing::await;
using testing::ReadBack;
using testing::reasonOf;
using testing::resource;

// Each test gets its own Xandikos process and its own settings folder. Members are built in
// declaration order, so settings exists before server takes a file path inside it to keep its
// record of what it published.
class XandikosTest : public ::testing::Test {
 protected:
  // If none of the start attempts succeeded, the test stops here, and the output shows why the
  // server did not start.
  void SetUp() override { ASSERT_TRUE(xandikos.started()) << xandikos.failure(); }

  ServerLogin login() const { return {xandikos.url(), xandikos.user(), xandikos.password()}; }

  PublishOutcome published(const QUrl& calendar, std::vector<CalendarResource> resources) {
    // resources is a by-value parameter that is passed to publish as an lvalue, so each call gets
    // its own copy of the vector.
    auto result = await<PublishOutcome>([&](auto done) { server.publish(login(), calendar, resources, done); });
    EXPECT_TRUE(std::holds_alternative<PublishOutcome>(result)) << reasonOf(result);
    // A failed publish returns {-1, -1}, so the request count checked after it fails too, instead
    // of reading a missing value.
    return std::holds_alternative<PublishOutcome>(result) ? std::get<PublishOutcome>(result) : PublishOutcome{-1, -1};
  }

  // The resource as another client of the server reads it: nothing when it is not there.
  std::optional<ReadBack> readBack(const QUrl& calendar, const char* name) const {
    // The GET goes through the test's own HTTP helper and not the client under test, so it shows
    // what the server has actually stored.
    const auto got = testing::httpRequest("GET", calendar.resolved(QUrl(QLatin1String(name))), xandikos.user(),
                                          xandikos.password());
    // Any status other than 200, a 404 after a delete included, counts as absent.
    if (got.status != 200) return std::nullopt;
    return testing::readBackText(got.body.toStdString());
  }

  testing::XandikosServer xandikos;
  QTemporaryDir settings;
  DavCalendarServer server{settings.filePath(QStringLiteral("online-published.txt")).toStdString()};
};

TEST_F(XandikosTest, PublishesChangesAndDeletesInACalendarMadeFromTheBareAddress) {
  auto found = await<ServerDiscovery>([&](auto done) { server.discover(login(), done); });
  ASSERT_TRUE(std::holds_alternative<ServerDiscovery>(found)) << reasonOf(found);
  const QUrl home = std::get<ServerDiscovery>(found).calendarHome;
  // Discovery starts from nothing but the bare server address and still reaches the calendar home
  // that --defaults made for Xandikos's user.
  EXPECT_EQ(home, xandikos.url().resolved(QUrl(QStringLiteral("/user/calendars/"))));
  auto made = await<ServerCollection>([&](auto done) { server.createCalendar(login(), home, "Dayvane", done); });
  ASSERT_TRUE(std::holds_alternative<ServerCollection>(made)) << reasonOf(made);
  const QUrl calendar = std::get<ServerCollection>(made).url;

  std::vector<CalendarResource> resources{resource("a1", "Grandma Åsa's birthday", 3, 14, 7),
                                          resource("b2", "Bert", 4, 5, 6), resource("c3", "Carla", 7, 8, 9)};
  // Three new resources give three requests, one for each.
  EXPECT_EQ(published(calendar, resources).requests, 3);
  EXPECT_EQ(readBack(calendar, "a1.ics"), (ReadBack{"Grandma Åsa's birthday", true, 7}));
  EXPECT_EQ(readBack(calendar, "c3.ics"), (ReadBack{"Carla", true, 9}));

  resources[1] = resource("b2", "Bert, renamed", 4, 5, 10);
  resources.pop_back();
  // The changed b2 and the deleted c3 make two requests, and the unchanged a1 makes none.
  EXPECT_EQ(published(calendar, resources).requests, 2);
  EXPECT_EQ(readBack(calendar, "b2.ics"), (ReadBack{"Bert, renamed", true, 10}));
  EXPECT_EQ(readBack(calendar, "c3.ics"), std::nullopt);
  // The same list published again sends nothing, because the record of what was published already
  // matches it.
  EXPECT_EQ(published(calendar, resources).requests, 0);
}

TEST_F(XandikosTest, FetchesOnlyTheCardsWithABirthdayOrAnAnniversary) {
  // The address book --defaults made.
  const QUrl book = xandikos.url().resolved(QUrl(QStringLiteral("/user/contacts/addressbook/")));
  // Anna has a BDAY line and Bert has a grouped X-ABDATE anniversary. Carl's only "BDAY:" is text
  // inside a NOTE value whose next line is a folded continuation, so it is no property of its own.
  const std::pair<const char*, const char*> cards[] = {
      {"anna", "FN:Anna Berg\r\nN:Berg;Anna;;;\r\nBDAY:1970-03-14\r\n"},
      {"bert", "FN:Bert Holm\r\nN:Holm;Bert;;;\r\nitem1.X-ABDATE:1999-06-01\r\nitem1.X-ABLABEL:Wedding\r\n"},
      {"carl", "FN:Carl Nobirthday\r\nN:Nobirthday;Carl;;;\r\nNOTE:BDAY:\r\n  unknown\r\n"},
  };
  for (const auto& [uid, lines] : cards) {
    // Each card is wrapped with BEGIN, VERSION and END, and its UID is the same as its file name.
    const QByteArray card = QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:") + uid + "\r\n" + lines + "END:VCARD\r\n";
    // Dividing by 100 accepts any 2xx answer to the PUT, such as 201 or 204.
    ASSERT_EQ(testing::httpRequest("PUT", book.resolved(QUrl(QLatin1String(uid) + QStringLiteral(".vcf"))), xandikos.user(),
                                   xandikos.password(), card, "text/vcard").status / 100, 2) << uid;
  }
  auto fetched = await<std::string>([&](auto done) { server.fetchBirthdayCards(login(), book, done); });
  ASSERT_TRUE(std::holds_alternative<std::string>(fetched)) << reasonOf(fetched);
  const std::string text = std::get<std::string>(fetched);
  EXPECT_NE(text.find("BDAY:1970-03-14"), std::string::npos) << text;
  EXPECT_NE(text.find("X-ABDATE:1999-06-01"), std::string::npos) << text;
  // Carl must be absent, so a card is chosen by its real BDAY or anniversary property, not by the
  // text "BDAY:" appearing anywhere in it.
  EXPECT_EQ(text.find("Carl"), std::string::npos) << text;
}

}  // namespace
}  // namespace dayvane
