#pragma once
// A WebDAV 207 Multi-Status reply read into what this client asks for, with Qt's stream
// reader. A reply with a document type declaration is refused as a whole: no entity it could
// declare is ever expanded.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace dayvane {

// One <response>: its href and those of the asked properties the server gave (in a propstat
// with a 2xx status).
struct DavResponse {
  QString href;
  int status = 0;                // of a <status> straight under <response>, else 0
  QString displayName;
  QStringList resourceTypes;     // "DAV:collection", "urn:ietf:params:xml:ns:caldav:calendar", ...
  bool listsComponents = false;  // supported-calendar-component-set was given
  QStringList components;        // its comp names: "VEVENT", "VTODO", ...
  QString principal;             // current-user-principal's href
  QStringList calendarHomes;     // calendar-home-set's hrefs
  QStringList addressBookHomes;  // addressbook-home-set's hrefs
  QString etag;                  // getetag, quotes kept
  QString addressData;           // a vCard, from an addressbook-query
};

struct Multistatus {
  std::vector<DavResponse> responses;
};

// The responses, or nothing, with `why` saying what was wrong (not XML, a DTD, not a
// multistatus).
std::optional<Multistatus> readMultistatus(const QByteArray& xml, QString* why = nullptr);

namespace dav {
inline constexpr char kDav[] = "DAV:";
inline constexpr char kCalDav[] = "urn:ietf:params:xml:ns:caldav";
inline constexpr char kCardDav[] = "urn:ietf:params:xml:ns:carddav";
}  // namespace dav

}  // namespace dayvane
