// The client's pure pieces: what a publish sends, which addresses the password may go to, and
// how a server's multistatus is read.
#include <gtest/gtest.h>

#include "online/failure_words.hpp"
#include "online/multistatus.hpp"
#include "online/publish_plan.hpp"
#include "online/server_address.hpp"

// Failures name their reason in the test output.
inline std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }

namespace dayvane {
namespace {

// The plan checks each wanted text against the record of what was published before. anna differs
// only in its DTSTAMP line and gives no step, so that line must be left out of the comparison.
// bert's text differs, so it becomes a Change that carries the known etag "2". gone has no wanted
// text, so it becomes a Delete. "new one/ä" has no record, so it becomes a Create. The second
// "bert" entry adds no fourth step, and the Change carries "new", so the first text given for a
// name is the one used.
TEST(PublishPlan, SendsOnlyWhatChangedAndDeletesWhatIsGone) {
  const QUrl calendar(QStringLiteral("https://dav.example.org/alice/dayvane/"));
  const std::string anna = "BEGIN:VEVENT\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Anna\r\nEND:VEVENT\r\n";
  const std::vector<PublishedResource> published{
      {"anna", calendar.toString() + "anna.ics", "\"1\"", contentHash(anna)},
      {"bert", calendar.toString() + "bert.ics", "\"2\"", contentHash("old")},
      {"gone", calendar.toString() + "gone.ics", "\"3\"", contentHash("x")},
  };
  std::string annaLater = anna;
  // Only the eight date digits of the DTSTAMP are replaced, so annaLater is the same event stamped
  // at another time.
  annaLater.replace(annaLater.find("20260101"), 8, "20271231");  // only made at another time
  const auto steps = planPublish(published, calendar,
                                 {{"anna", annaLater}, {"bert", "new"}, {"new one/ä", "fresh"}, {"bert", "twice"}});
  // For this input the steps come in the order Delete, Change, Create, and the indexes below
  // depend on that order.
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].kind, PublishStep::Kind::Delete);
  EXPECT_EQ(steps[0].target, published[2]);
  EXPECT_EQ(steps[1].kind, PublishStep::Kind::Change);
  EXPECT_EQ(steps[1].target.etag, QStringLiteral("\"2\""));
  EXPECT_EQ(steps[1].icsText, "new");
  EXPECT_EQ(steps[2].kind, PublishStep::Kind::Create);
  // The name becomes a single path segment under the calendar. The space turns into %20, the slash
  // into %2F so it cannot open a sub-folder, and ä into its UTF-8 bytes %C3%A4. Then ".ics" is
  // added.
  EXPECT_EQ(steps[2].target.href, QStringLiteral("https://dav.example.org/alice/dayvane/new%20one%2F%C3%A4.ics"));
}

TEST(ServerAddress, ThePasswordGoesOnlyOverTlsOrToThisComputer) {
  struct Case {
    const char* url;
    bool allowed;
  } const cases[] = {
      {"https://dav.example.org", true},     {"http://localhost:5232", true}, {"http://127.0.0.1:5232/", true},
      {"http://[::1]:5232/", true},          {"http://dav.example.org", false}, {"ftp://dav.example.org", false},
      {"http://127.0.0.1.example.org", false},
  };
  // refusedForPassword is true for a refusal, so its negation is what gets compared with allowed.
  // The URL streamed after the check names the failing case.
  for (const Case& c : cases) EXPECT_EQ(!refusedForPassword(QUrl(QLatin1String(c.url))), c.allowed) << c.url;
}

// A path that starts with "/" replaces the base path, and a relative one is added under /dav/. A
// full URL to another host, a scheme-relative "//host" reference and the same host over plain http
// all give an empty result.
TEST(ServerAddress, AnAddressFromTheServerStaysOnItsHost) {
  const QUrl server(QStringLiteral("https://dav.example.org"));
  const QUrl base(QStringLiteral("https://dav.example.org/dav/"));
  QString why;
  EXPECT_EQ(resolveOnServer(base, QStringLiteral("/alice/"), server, &why), QUrl(QStringLiteral("https://dav.example.org/alice/")));
  EXPECT_EQ(resolveOnServer(base, QStringLiteral("calendars/"), server, &why), QUrl(QStringLiteral("https://dav.example.org/dav/calendars/")));
  EXPECT_FALSE(resolveOnServer(base, QStringLiteral("https://attacker.example.net/alice/"), server, &why));
  // The reason text names the foreign host, so the user can see where the server tried to send the
  // client.
  EXPECT_TRUE(why.contains(QStringLiteral("attacker.example.net"))) << why;
  // A reference with "//" borrows the scheme from base but names a new host, so the host check
  // must run after resolving, not on the raw text.
  EXPECT_FALSE(resolveOnServer(base, QStringLiteral("//attacker.example.net/x"), server, &why));
  // The host is the same but the scheme drops to http, so the scheme is checked as well as the
  // host.
  EXPECT_FALSE(resolveOnServer(base, QStringLiteral("http://dav.example.org/alice/"), server, &why));
}

TEST(Multistatus, ReadsWhatWasAskedAndOnlyFromSuccessfulPropstats) {
  // The first response has two propstats, and only the one with 200 may supply properties. The
  // second response also hides an href inside an element from an unknown namespace, which must not
  // be taken as the principal.
  const QByteArray reply = R"(<?xml version="1.0" encoding="utf-8"?>
<d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">
 <d:response><d:href>/alice/family/</d:href>
  <d:propstat><d:prop><d:displayname>Family &amp; friends</d:displayname>
   <d:resourcetype><d:collection/><c:calendar/></d:resourcetype>
   <c:supported-calendar-component-set><c:comp name="VEVENT"/><c:comp name="vtodo"/></c:supported-calendar-component-set>
  </d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>
  <d:propstat><d:prop><d:getetag>"leaked"</d:getetag></d:prop><d:status>HTTP/1.1 404 Not Found</d:status></d:propstat>
 </d:response>
 <d:response><d:href>/alice/</d:href><d:status>HTTP/1.1 200 OK</d:status>
  <d:propstat><d:prop><d:current-user-principal><d:href>/principals/alice/</d:href></d:current-user-principal>
  <x:unknown xmlns:x="urn:other"><d:href>/not/this/</d:href></x:unknown></d:prop>
  <d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
</d:multistatus>)";
  QString why;
  const auto read = readMultistatus(reply, &why);
  ASSERT_TRUE(read) << why;
  ASSERT_EQ(read->responses.size(), 2u);
  const DavResponse& family = read->responses[0];
  EXPECT_EQ(family.href, QStringLiteral("/alice/family/"));
  EXPECT_EQ(family.displayName, QStringLiteral("Family & friends"));
  // A resource type is written as its namespace URI, then ":", then its local name, so "DAV:" plus
  // "collection" gives "DAV::collection".
  EXPECT_EQ(family.resourceTypes, (QStringList{QStringLiteral("DAV::collection"), QStringLiteral("urn:ietf:params:xml:ns:caldav:calendar")}));
  // Component names are upper-cased, so the server's "vtodo" reads as VTODO.
  EXPECT_EQ(family.components, (QStringList{QStringLiteral("VEVENT"), QStringLiteral("VTODO")}));
  // The getetag sits in the 404 propstat, so it is ignored and the etag stays empty.
  EXPECT_TRUE(family.etag.isEmpty());
  EXPECT_EQ(read->responses[1].principal, QStringLiteral("/principals/alice/"));
  // The 200 comes from the d:status that sits directly under the second response.
  EXPECT_EQ(read->responses[1].status, 200);
}

TEST(Multistatus, RefusesADocumentTypeAndWhatIsNoMultistatus) {
  // The rejected inputs are an internal DTD that declares an entity, an external DTD, a reference
  // to an undeclared entity, a root that is not multistatus, a document cut off mid-element, and
  // an empty reply.
  const QByteArray cases[] = {
      R"(<?xml version="1.0"?><!DOCTYPE d [<!ENTITY x "y">]><d:multistatus xmlns:d="DAV:">&x;</d:multistatus>)",
      R"(<?xml version="1.0"?><!DOCTYPE d SYSTEM "file:///etc/passwd"><d:multistatus xmlns:d="DAV:"/>)",
      R"(<d:multistatus xmlns:d="DAV:"><d:response><d:href>&undeclared;</d:href></d:response></d:multistatus>)",
      R"(<html><body>It works!</body></html>)",
      R"(<d:multistatus xmlns:d="DAV:"><d:response>)",
      "",
  };
  // Here readMultistatus is called without a reason pointer, so a refusal must work when no reason
  // is collected.
  for (const QByteArray& xml : cases) EXPECT_FALSE(readMultistatus(xml)) << xml.toStdString();
}

// The words for several errors are joined with ", " in the order given. For an SSL handshake
// failure, networkFailureWords puts in front of them a sentence that names the host taken from the
// URL.
TEST(FailureWords, SayWhatIsWrongWithACertificate) {
  struct Case {
    QList<QSslError::SslError> errors;
    const char* words;
  } const cases[] = {
      {{QSslError::CertificateExpired}, "it has expired"},
      {{QSslError::SelfSignedCertificate, QSslError::HostNameMismatch}, "it is self-signed, it was made for another host name"},
      {{QSslError::UnableToGetLocalIssuerCertificate}, "it is not signed by an authority this computer trusts"},
  };
  for (const Case& c : cases) {
    QList<QSslError> errors;
    for (auto error : c.errors) errors << QSslError(error);
    EXPECT_EQ(certificateWords(errors), QLatin1String(c.words));
    EXPECT_EQ(networkFailureWords(QNetworkReply::SslHandshakeFailedError, QUrl(QStringLiteral("https://dav.example.org")),
                                  errors, QString()),
              QStringLiteral("the certificate of dav.example.org is not trusted: ") + QLatin1String(c.words));
  }
}

}  // namespace
}  // namespace dayvane
