/*
 * Every body here is built by `document`, which writes the root element and lets a callback fill
 * it, so each namespace gets the prefix D, C or A wherever it is used. The PROPFIND bodies go
 * through `propfind`, which puts one empty element per asked property under a single DAV prop.
 * Both calendar-making bodies share `calendarProps` and differ only in their root and in whether a
 * resourcetype is set. `birthdayCardsQuery` asks for a fixed list of card properties and, when
 * `filtered`, adds a filter over `kCardDates`.
 */
#include "online/dav_bodies.hpp"

#include <QXmlStreamWriter>
#include <functional>
#include <initializer_list>

#include "online/multistatus.hpp"

namespace dayvane::dav {
namespace {

// A document with the three namespaces declared on its root.
QByteArray document(const char* rootNs, const char* root, const std::function<void(QXmlStreamWriter&)>& body) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.writeStartDocument();
  xml.writeNamespace(QLatin1String(kDav), QStringLiteral("D"));
  xml.writeNamespace(QLatin1String(kCalDav), QStringLiteral("C"));
  xml.writeNamespace(QLatin1String(kCardDav), QStringLiteral("A"));
  xml.writeStartElement(QLatin1String(rootNs), QLatin1String(root));
  body(xml);
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

struct Name {
  const char* ns;
  const char* local;
};

QByteArray propfind(std::initializer_list<Name> props) {
  return document(kDav, "propfind", [&](QXmlStreamWriter& xml) {
    xml.writeStartElement(QLatin1String(kDav), QStringLiteral("prop"));
    for (const Name& prop : props) xml.writeEmptyElement(QLatin1String(prop.ns), QLatin1String(prop.local));
    xml.writeEndElement();
  });
}

// Writes a set/prop block: a display name and a supported component set of VEVENT only.
// `withResourceType` is true only for the extended MKCOL, which must name the new resource's type
// itself; MKCALENDAR makes a calendar by its method alone.
void calendarProps(QXmlStreamWriter& xml, const QString& name, bool withResourceType) {
  xml.writeStartElement(QLatin1String(kDav), QStringLiteral("set"));
  xml.writeStartElement(QLatin1String(kDav), QStringLiteral("prop"));
  if (withResourceType) {
    xml.writeStartElement(QLatin1String(kDav), QStringLiteral("resourcetype"));
    xml.writeEmptyElement(QLatin1String(kDav), QStringLiteral("collection"));
    xml.writeEmptyElement(QLatin1String(kCalDav), QStringLiteral("calendar"));
    xml.writeEndElement();
  }
  xml.writeTextElement(QLatin1String(kDav), QStringLiteral("displayname"), name);
  xml.writeStartElement(QLatin1String(kCalDav), QStringLiteral("supported-calendar-component-set"));
  // The name attribute written next lands on this empty comp element.
  xml.writeEmptyElement(QLatin1String(kCalDav), QStringLiteral("comp"));
  xml.writeAttribute(QStringLiteral("name"), QStringLiteral("VEVENT"));
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
}

}  // namespace

QByteArray propfindPrincipal() { return propfind({{kDav, "current-user-principal"}}); }

QByteArray propfindHomes() {
  return propfind({{kCalDav, "calendar-home-set"}, {kCardDav, "addressbook-home-set"}});
}

QByteArray propfindCollections() {
  return propfind({{kDav, "resourcetype"}, {kDav, "displayname"}, {kCalDav, "supported-calendar-component-set"}});
}

QByteArray propfindEtag() { return propfind({{kDav, "getetag"}}); }

QByteArray makeCalendar(const QString& name) {
  return document(kCalDav, "mkcalendar", [&](QXmlStreamWriter& xml) { calendarProps(xml, name, false); });
}

QByteArray makeCollectionCalendar(const QString& name) {
  return document(kDav, "mkcol", [&](QXmlStreamWriter& xml) { calendarProps(xml, name, true); });
}

QByteArray birthdayCardsQuery(bool filtered) {
  // The date properties of `kCardDates`, plus what names a card and X-ABLABEL, which labels an
  // X-ABDATE; naming them in address-data limits what the server sends back for each card.
  static constexpr const char* kWanted[] = {"VERSION", "UID", "FN", "N", "BDAY", "ANNIVERSARY", "X-ANNIVERSARY",
                                            "X-MS-ANNIVERSARY", "X-ABDATE", "X-ABLABEL"};
  return document(kCardDav, "addressbook-query", [&](QXmlStreamWriter& xml) {
    xml.writeStartElement(QLatin1String(kDav), QStringLiteral("prop"));
    xml.writeStartElement(QLatin1String(kCardDav), QStringLiteral("address-data"));
    for (const char* name : kWanted) {
      xml.writeEmptyElement(QLatin1String(kCardDav), QStringLiteral("prop"));
      xml.writeAttribute(QStringLiteral("name"), QLatin1String(name));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    // Unfiltered, the body holds only the prop block; `document` still closes the root.
    if (!filtered) return;
    xml.writeStartElement(QLatin1String(kCardDav), QStringLiteral("filter"));
    xml.writeAttribute(QStringLiteral("test"), QStringLiteral("anyof"));
    // With test anyof, a card matches when any one of these properties is present; a prop-filter
    // with no child tests presence alone.
    for (const char* name : kCardDates) {
      xml.writeEmptyElement(QLatin1String(kCardDav), QStringLiteral("prop-filter"));
      xml.writeAttribute(QStringLiteral("name"), QLatin1String(name));
    }
    xml.writeEndElement();
  });
}

}  // namespace dayvane::dav
