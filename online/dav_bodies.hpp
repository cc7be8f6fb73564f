#pragma once
// The XML bodies this client sends: what it asks a server in its PROPFINDs and REPORT, and the
// calendar it makes. Written with Qt's stream writer, so every name is escaped.
#include <QByteArray>
#include <QString>

namespace dayvane::dav {

QByteArray propfindPrincipal();   // current-user-principal
QByteArray propfindHomes();       // calendar-home-set, addressbook-home-set
QByteArray propfindCollections(); // resourcetype, displayname, supported-calendar-component-set
QByteArray propfindEtag();        // getetag

// MKCALENDAR (RFC 4791), and the extended MKCOL (RFC 5689) some servers take instead: a
// calendar of events named `name`.
QByteArray makeCalendar(const QString& name);
QByteArray makeCollectionCalendar(const QString& name);

// The card properties that hold the dates the import reads.
inline constexpr const char* kCardDates[] = {"BDAY", "ANNIVERSARY", "X-ANNIVERSARY", "X-MS-ANNIVERSARY", "X-ABDATE"};

// An addressbook-query REPORT (RFC 6352) asking only for the properties the import needs: for
// the cards with any of those dates, or (`filtered` false) for every card, for a server that
// fails on the filter.
QByteArray birthdayCardsQuery(bool filtered = true);

}  // namespace dayvane::dav
