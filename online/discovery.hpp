#pragma once
// Finding the user's calendars and address books from the server's bare address (RFC 6764):
// /.well-known/caldav and /.well-known/carddav, then the user's principal
// (current-user-principal), its calendar-home-set and addressbook-home-set (RFC 4791, 6352),
// then the collections in the homes.
#include "online/calendar_server.hpp"
#include "online/dav_transport.hpp"
#include "online/multistatus.hpp"

namespace dayvane {

void discoverCollections(DavTransport& transport, const ServerLogin& login, ServerAnswer<ServerDiscovery> done);

// The calendars of events (resourcetype calendar, VEVENT among the components where the server
// lists them) or the address books among a home's members, named by their display name or
// else the last part of their path; addresses read against `base` on `server`'s host.
std::vector<ServerCollection> collectionsIn(const Multistatus& members, const QUrl& base, const QUrl& server,
                                            bool calendars);

// A PROPFIND's multistatus and the address it came from, or a failure in words: "no CalDAV
// there" for a reply that is none. `answered`: the server did reply (a failure of HTTP, not
// of the network), so asking elsewhere on it may still help.
struct PropfindResult {
  QUrl url;
  std::optional<Multistatus> answer;
  ServerFailure failure;
  bool answered = false;
};
void propfind(DavTransport& transport, const ServerLogin& login, const QUrl& url, int depth, QByteArray body,
              std::function<void(PropfindResult)> done);

}  // namespace dayvane
