#pragma once
// The user's own calendar and address-book server (CalDAV and CardDAV), as the program asks of
// it. Production speaks WebDAV over HTTPS (dav_calendar_server.hpp); tests of the windows hand in
// scripted fakes. Every call answers later, through its callback, on the thread that made it: the
// window never waits for the network.
#include <QString>
#include <QUrl>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace dayvane {

struct ServerLogin {
  QUrl server;       // as the user typed it: https://, or http:// to a loopback host only
  QString user;
  QString password;  // sent only over TLS or to loopback; never logged, shown or stored in a file
};

// A calendar or an address book on the server.
struct ServerCollection {
  QUrl url;
  QString name;  // its display name, else the last part of its path
  bool operator==(const ServerCollection&) const = default;
};

// Why the server did not do what was asked, in words for the user: a wrong user name or
// password, no such address, a certificate that is not trusted (and why), no CalDAV there,
// no answer in time, or the server's own reason.
struct ServerFailure {
  QString reason;
};

// What a connection found from the server's address (RFC 6764 discovery).
struct ServerDiscovery {
  QUrl calendarHome;                         // where a new calendar is made
  std::vector<ServerCollection> calendars;   // as the server lists them
  std::vector<ServerCollection> addressBooks;
};

// One reminded record as published: the resource `<uid>.ics` holds a whole VCALENDAR with its
// one yearly all-day VEVENT and its alarm, as the export writes it (UTF-8, CR LF).
struct CalendarResource {
  std::string uid;
  std::string icsText;
};

struct PublishOutcome {
  int requests = 0;  // the changes sent: creations, changes and deletions
  int replaced = 0;  // resources changed elsewhere since they were published, written over
};

template <class Value>
using ServerAnswer = std::function<void(std::variant<Value, ServerFailure>)>;

class CalendarServer {
 public:
  virtual ~CalendarServer() = default;
  virtual void discover(const ServerLogin& login, ServerAnswer<ServerDiscovery> done) = 0;
  virtual void createCalendar(const ServerLogin& login, const QUrl& calendarHome, const QString& name,
                              ServerAnswer<ServerCollection> done) = 0;
  // Brings `calendar` in line with `resources`, one way: what was published before and is no
  // longer among them is deleted; only resources this program created are ever touched.
  virtual void publish(const ServerLogin& login, const QUrl& calendar, std::vector<CalendarResource> resources,
                       ServerAnswer<PublishOutcome> done) = 0;
  // Deletes everything this program published into `calendar`, and forgets it.
  virtual void unpublish(const ServerLogin& login, const QUrl& calendar, ServerAnswer<PublishOutcome> done) = 0;
  // The cards of `addressBook` that have a birthday or an anniversary, as one vCard text.
  virtual void fetchBirthdayCards(const ServerLogin& login, const QUrl& addressBook,
                                  ServerAnswer<std::string> done) = 0;
};

}  // namespace dayvane
