/*
 * Finds a user's calendars and address books through a chain of PROPFIND requests, each step
 * started from the callback of the one before. discoverCollections looks for the principal at the
 * typed address and at /.well-known/caldav, in an order set by whether the address has a path. It
 * then reads the principal's homes, lists the calendars in the calendar home and then the address
 * books. The address-book home is the one the principal named, or else one found by a second
 * principal search at /.well-known/carddav. A shared Discovery record carries the login, the final
 * callback and what has been found, and it lives as long as some pending callback holds it. A
 * failure on the address-book path never fails the discovery: it ends with the calendars found.
 */
#include "online/discovery.hpp"

#include <memory>

#include "online/dav_bodies.hpp"
#include "online/server_address.hpp"

namespace dayvane {
namespace {

// The words for a server that is reached but gives no usable CalDAV answer, with %1 filled in by
// the host.
const QString kNoCalDav = QStringLiteral("no CalDAV there: %1 does not answer as a calendar server");

// Gives the fallback name for an unnamed collection. For example, "/dav/cal/work/" splits into
// dav, cal and work and gives "work", while a path of "/" has no parts and gives the host.
QString lastPathPart(const QUrl& url) {
  const QStringList parts = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
  return parts.isEmpty() ? url.host() : parts.back();
}

// What a discovery has found so far, shared by its steps.
struct Discovery {
  // Held by reference, so the transport must outlive every step, since the callbacks use it after
  // discoverCollections has returned.
  DavTransport& transport;
  ServerLogin login;
  ServerAnswer<ServerDiscovery> done;
  ServerDiscovery found;
  // Empty while no address-book home is known. listAddressBooks then ends the discovery at once.
  QUrl addressBookHome;
};

using Shared = std::shared_ptr<Discovery>;
using Found = std::function<void(const QUrl& url)>;

// The principal asked at each of `contexts` in turn, until one names it; a server that does not
// answer at all, or refuses the login, is not asked again.
void findPrincipal(const Shared& d, QList<QUrl> contexts, Found found, std::function<void(ServerFailure)> failed) {
  // Needs at least one context, and every caller passes one. The rest are captured for the next
  // try.
  const QUrl context = contexts.takeFirst();
  propfind(d->transport, d->login, context, 0, dav::propfindPrincipal(),
           [d, contexts, found, failed](PropfindResult result) {
             QString principal;
             // When more than one response names a principal, the last one wins.
             if (result.answer)
               for (const auto& response : result.answer->responses)
                 if (!response.principal.isEmpty()) principal = response.principal;
             if (principal.isEmpty()) {
               // DavTransport turns a 401 into a failure that begins with these words. If that
               // text changes, a wrong login would be tried again at the next context.
               const bool wrongLogin = result.failure.reason.startsWith(QStringLiteral("wrong user"));
               // When result.answered is false, no reply came at all, so another context on the
               // same server is not tried.
               if (!contexts.isEmpty() && result.answered && !wrongLogin) return findPrincipal(d, contexts, found, failed);
               // A multistatus that names no principal carries an empty failure, so the words of
               // kNoCalDav are given in its place.
               return failed(result.answer ? ServerFailure{kNoCalDav.arg(d->login.server.host())} : result.failure);
             }
             QString why;
             // The principal's href is read against the address the reply came from, after any
             // redirect.
             const auto url = resolveOnServer(result.url, principal, d->login.server, &why);
             if (!url) return failed({why});
             found(*url);
           });
}

// The principal's homes: the first of each kind, on the server's host.
void readHomes(const Shared& d, const QUrl& principal, std::function<void(QUrl, QUrl)> found,
               std::function<void(ServerFailure)> failed) {
  // Depth 0 asks only about the principal itself.
  propfind(d->transport, d->login, principal, 0, dav::propfindHomes(), [d, found, failed](PropfindResult result) {
    if (!result.answer) return failed(result.failure);
    QStringList calendarHomes, addressBookHomes;
    for (const auto& response : result.answer->responses) {
      calendarHomes << response.calendarHomes;
      addressBookHomes << response.addressBookHomes;
    }
    QUrl calendarHome, addressBookHome;
    QString why;
    if (!calendarHomes.isEmpty()) {
      const auto home = resolveOnServer(result.url, calendarHomes.front(), d->login.server, &why);
      // A calendar home that does not resolve fails the step. An address-book home that does not
      // resolve, just below, is dropped quietly and stays empty.
      if (!home) return failed({why});
      calendarHome = asCollection(*home);
    }
    if (!addressBookHomes.isEmpty())
      if (auto book = resolveOnServer(result.url, addressBookHomes.front(), d->login.server, &why))
        addressBookHome = asCollection(*book);
    found(calendarHome, addressBookHome);
  });
}

void listAddressBooks(const Shared& d) {
  // Without an address-book home, the discovery ends with the calendars alone.
  if (d->addressBookHome.isEmpty()) return d->done(d->found);
  // Depth 1 returns the home and its direct members.
  propfind(d->transport, d->login, d->addressBookHome, 1, dav::propfindCollections(), [d](PropfindResult result) {
    // A calendar server without address books is still one: the import is then not offered.
    if (result.answer) d->found.addressBooks = collectionsIn(*result.answer, result.url, d->login.server, false);
    d->done(d->found);
  });
}

// Where the principal named no address-book home, CardDAV's own well-known address may.
void findAddressBookHome(const Shared& d) {
  if (!d->addressBookHome.isEmpty()) return listAddressBooks(d);
  // Any failure while looking for CardDAV still ends the discovery as a success, with what was
  // already found.
  const auto none = [d](const ServerFailure&) { d->done(d->found); };
  findPrincipal(
      d, {d->login.server.resolved(QUrl(QStringLiteral("/.well-known/carddav")))},
      [d, none](const QUrl& principal) {
        // The calendar home from this answer is ignored. The address-book home may still be empty,
        // and listAddressBooks then finishes.
        readHomes(d, principal, [d](QUrl, QUrl addressBookHome) {
          d->addressBookHome = addressBookHome;
          listAddressBooks(d);
        }, none);
      },
      none);
}

void listCalendars(const Shared& d) {
  // calendarHome is never empty here, because discoverCollections checks it before calling this.
  propfind(d->transport, d->login, d->found.calendarHome, 1, dav::propfindCollections(), [d](PropfindResult result) {
    // Unlike the address books, a failure to list the calendars fails the whole discovery.
    if (!result.answer) return d->done(result.failure);
    d->found.calendars = collectionsIn(*result.answer, result.url, d->login.server, true);
    findAddressBookHome(d);
  });
}

}  // namespace

std::vector<ServerCollection> collectionsIn(const Multistatus& members, const QUrl& base, const QUrl& server,
                                            bool calendars) {
  // For example, this gives "urn:ietf:params:xml:ns:caldav:calendar", which matches how readProp
  // joins a namespace and a name with ':'.
  const QString wanted = calendars ? QLatin1String(dav::kCalDav) + QStringLiteral(":calendar")
                                   : QLatin1String(dav::kCardDav) + QStringLiteral(":addressbook");
  std::vector<ServerCollection> found;
  for (const auto& response : members.responses) {
    if (!response.resourceTypes.contains(wanted)) continue;
    // A calendar is accepted when the server lists no components. A calendar that lists only
    // VTODO, for example, is skipped.
    if (calendars && response.listsComponents && !response.components.contains(QStringLiteral("VEVENT"))) continue;
    const auto url = resolveOnServer(base, response.href, server, nullptr);
    if (!url) continue;  // a collection on another host is not offered
    const QUrl collection = asCollection(*url);
    found.push_back({collection, response.displayName.isEmpty() ? lastPathPart(collection) : response.displayName});
  }
  return found;
}

void propfind(DavTransport& transport, const ServerLogin& login, const QUrl& url, int depth, QByteArray body,
              std::function<void(PropfindResult)> done) {
  // The body and the depth come from the caller. The Depth header is set from depth.
  DavRequest request{"PROPFIND", url, std::move(body), "application/xml; charset=utf-8", depth, {}};
  transport.send(login, std::move(request), [url, done = std::move(done)](std::variant<DavReply, ServerFailure> result) {
    // A network failure keeps the address that was asked for and sets answered to false.
    if (auto* failure = std::get_if<ServerFailure>(&result)) return done({url, std::nullopt, *failure, false});
    const DavReply& reply = std::get<DavReply>(result);
    // A 404 gets statusFailure's "no such address" words. answered stays true, so findPrincipal
    // moves on to its next context.
    if (reply.status == 404) return done({reply.url, std::nullopt, statusFailure(reply), true});
    // Any other status that is not 207 counts as no CalDAV, such as a 200 web page or a 403. A 401
    // never reaches this point, because the transport turns it into a failure.
    if (reply.status != 207) return done({reply.url, std::nullopt, {kNoCalDav.arg(reply.url.host())}, true});
    QString why;
    auto answer = readMultistatus(reply.body, &why);
    if (!answer) return done({reply.url, std::nullopt, {why}, true});
    done({reply.url, std::move(answer), {}, true});
  });
}

void discoverCollections(DavTransport& transport, const ServerLogin& login, ServerAnswer<ServerDiscovery> done) {
  // When resolveOnServer refuses the address, the discovery fails before any request is sent.
  if (auto refused = refusedForPassword(login.server)) return done(ServerFailure{*refused});
  auto d = std::make_shared<Discovery>(Discovery{transport, login, std::move(done), {}, {}});
  const QUrl typed = asCollection(login.server);
  const QUrl wellKnown = login.server.resolved(QUrl(QStringLiteral("/.well-known/caldav")));
  // An address with a path of its own is asked first: the user typed where the server is.
  const bool bareHost = login.server.path().isEmpty() || login.server.path() == QLatin1String("/");
  const auto failed = [d](const ServerFailure& failure) { d->done(failure); };
  findPrincipal(d, bareHost ? QList<QUrl>{wellKnown, typed} : QList<QUrl>{typed, wellKnown}, [d, failed](const QUrl& principal) {
    readHomes(d, principal, [d](QUrl calendarHome, QUrl addressBookHome) {
      // A principal without a calendar-home-set is not treated as a calendar server.
      if (calendarHome.isEmpty()) return d->done(ServerFailure{kNoCalDav.arg(d->login.server.host())});
      d->found.calendarHome = calendarHome;
      d->addressBookHome = addressBookHome;
      listCalendars(d);
    }, failed);
  }, failed);
}

}  // namespace dayvane
