#pragma once
// Making a calendar in the user's calendar home, and reading the cards with dates from an
// address book.
#include "online/calendar_server.hpp"
#include "online/dav_transport.hpp"

namespace dayvane {

// MKCALENDAR of a new collection named `name` under `calendarHome`; where the server does not
// take MKCALENDAR, the extended MKCOL (RFC 5689).
void makeCalendar(DavTransport& transport, const ServerLogin& login, const QUrl& calendarHome, const QString& name,
                  ServerAnswer<ServerCollection> done);

// The cards of `addressBook` with a birthday or an anniversary (an addressbook-query REPORT),
// joined as one vCard text.
void fetchCardsWithDates(DavTransport& transport, const ServerLogin& login, const QUrl& addressBook,
                         ServerAnswer<std::string> done);

}  // namespace dayvane
