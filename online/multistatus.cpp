/*
 * Reads a 207 body in one forward pass of QXmlStreamReader. readMultistatus checks the prolog and
 * the root, readResponse handles each <response>, and readPropstat reads each <propstat> into a
 * scratch DavResponse that is merged only when its status is 2xx. readProp fills the known
 * properties and skips all others. Each reading function starts on a start element and returns
 * with the reader on that element's end, so the caller's readNextStartElement loop goes on from
 * there.
 */
#include "online/multistatus.hpp"

#include <QXmlStreamReader>

namespace dayvane {
namespace {

bool is(const QXmlStreamReader& xml, const char* ns, const char* name) {
  // Elements are matched by namespace URI and local name, so "D:href" and "d:href" both match when
  // their prefix is bound to "DAV:".
  return xml.namespaceUri() == QLatin1String(ns) && xml.name() == QLatin1String(name);
}

// An HTTP status line, "HTTP/1.1 200 OK": its number, or 0.
int statusNumber(const QString& line) {
  // For example, "HTTP/1.1 200 OK" splits into three parts and gives 200. A line of one word, or a
  // second part that is not a number, gives 0, which readPropstat treats as a failure.
  const QStringList parts = line.simplified().split(QLatin1Char(' '));
  return parts.size() >= 2 ? parts[1].toInt() : 0;
}

// The text of the element the reader stands on, its children's included; the reader ends on
// its end.
QString textOf(QXmlStreamReader& xml) {
  return xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
}

// The <href>s among the children of the element the reader stands on.
QStringList hrefsIn(QXmlStreamReader& xml) {
  QStringList hrefs;
  // The loop ends when the reader reaches the end of the parent element.
  while (xml.readNextStartElement()) {
    if (is(xml, dav::kDav, "href"))
      hrefs << textOf(xml);
    else
      xml.skipCurrentElement();
  }
  return hrefs;
}

void readProp(QXmlStreamReader& xml, DavResponse& into) {
  while (xml.readNextStartElement()) {
    if (is(xml, dav::kDav, "displayname")) {
      into.displayName = textOf(xml);
    } else if (is(xml, dav::kDav, "resourcetype")) {
      while (xml.readNextStartElement()) {
        // Each type is kept as namespace:name, such as "DAV:collection". The skip moves past an
        // empty element like <collection/>.
        into.resourceTypes << xml.namespaceUri().toString() + QLatin1Char(':') + xml.name().toString();
        xml.skipCurrentElement();
      }
    } else if (is(xml, dav::kCalDav, "supported-calendar-component-set")) {
      into.listsComponents = true;
      while (xml.readNextStartElement()) {
        // Names are upper-cased, so "vevent" and "VEVENT" compare the same.
        if (is(xml, dav::kCalDav, "comp")) into.components << xml.attributes().value(QLatin1String("name")).toString().toUpper();
        xml.skipCurrentElement();
      }
    } else if (is(xml, dav::kDav, "current-user-principal")) {
      const QStringList hrefs = hrefsIn(xml);
      // Only the first href is kept.
      if (!hrefs.isEmpty()) into.principal = hrefs.front();
    } else if (is(xml, dav::kCalDav, "calendar-home-set")) {
      into.calendarHomes = hrefsIn(xml);
    } else if (is(xml, dav::kCardDav, "addressbook-home-set")) {
      into.addressBookHomes = hrefsIn(xml);
    } else if (is(xml, dav::kDav, "getetag")) {
      into.etag = textOf(xml);
    } else if (is(xml, dav::kCardDav, "address-data")) {
      // Unlike the other values, the vCard text is kept without trimming.
      into.addressData = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    } else {
      // Properties that were not asked for are skipped along with all their children.
      xml.skipCurrentElement();
    }
  }
}

// A <propstat>: its properties count only when its status is a success.
void readPropstat(QXmlStreamReader& xml, DavResponse& into) {
  // Read apart from the response, so that a propstat with a failed status (a 404 for properties
  // the server lacks) leaves no trace.
  DavResponse found;
  int status = 0;
  while (xml.readNextStartElement()) {
    if (is(xml, dav::kDav, "prop"))
      readProp(xml, found);
    else if (is(xml, dav::kDav, "status"))
      status = statusNumber(textOf(xml));
    else
      xml.skipCurrentElement();
  }
  // A propstat without a status line reads as 0 and is dropped as well.
  if (status < 200 || status >= 300) return;
  // Lists are added to across successful propstats. A single value is overwritten only by a later
  // one that is not empty.
  if (!found.displayName.isEmpty()) into.displayName = found.displayName;
  into.resourceTypes << found.resourceTypes;
  if (found.listsComponents) {
    into.listsComponents = true;
    into.components << found.components;
  }
  if (!found.principal.isEmpty()) into.principal = found.principal;
  into.calendarHomes << found.calendarHomes;
  into.addressBookHomes << found.addressBookHomes;
  if (!found.etag.isEmpty()) into.etag = found.etag;
  if (!found.addressData.isEmpty()) into.addressData = found.addressData;
}

DavResponse readResponse(QXmlStreamReader& xml) {
  DavResponse response;
  while (xml.readNextStartElement()) {
    if (is(xml, dav::kDav, "href"))
      response.href = textOf(xml);
    else if (is(xml, dav::kDav, "status"))
      response.status = statusNumber(textOf(xml));
    else if (is(xml, dav::kDav, "propstat"))
      readPropstat(xml, response);
    else
      xml.skipCurrentElement();
  }
  return response;
}

}  // namespace

// why may be null, and a failure then gives only the empty result.
std::optional<Multistatus> readMultistatus(const QByteArray& bytes, QString* why) {
  auto fail = [why](const QString& reason) -> std::optional<Multistatus> {
    if (why) *why = reason;
    return std::nullopt;
  };
  QXmlStreamReader xml(bytes);
  // Prolog first: a document type declaration ends the reading before any entity is seen.
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::DTD) return fail(QStringLiteral("the server's reply declares a document type, which is refused"));
    // Comments and processing instructions before the root are passed over. The first start
    // element ends the prolog.
    if (token == QXmlStreamReader::StartElement) break;
  }
  // An empty body, or one without any element, ends here.
  if (xml.hasError() || !xml.isStartElement()) return fail(QStringLiteral("the server's reply is not XML"));
  if (!is(xml, dav::kDav, "multistatus")) return fail(QStringLiteral("the server's reply is not a WebDAV multistatus"));
  Multistatus result;
  // Top-level elements other than <response> are skipped.
  while (xml.readNextStartElement()) {
    if (is(xml, dav::kDav, "response"))
      result.responses.push_back(readResponse(xml));
    else
      xml.skipCurrentElement();
  }
  // Whatever follows the root must be well-formed too (and holds no DTD: one after the root
  // is an error to the reader).
  while (!xml.atEnd() && !xml.hasError()) xml.readNext();
  // An error anywhere after the root, such as an unclosed tag, fails the whole reply, even with
  // responses already read.
  if (xml.hasError()) return fail(QStringLiteral("the server's reply is not well-formed XML: %1").arg(xml.errorString()));
  return result;
}

}  // namespace dayvane
