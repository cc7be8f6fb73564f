// The WebDAV multistatus reader (online/multistatus.hpp), written by hand on Qt's stream reader:
// whatever a server sends, a reply is taken exactly when it is well-formed XML with no document
// type declaration and a DAV: multistatus at its root, and then with one response for each
// <response> straight under the root; a reply refused says why.
#include <QByteArray>
#include <QXmlStreamReader>

#include "fuzz/check.hpp"
#include "online/multistatus.hpp"

using namespace dayvane;
using fuzzing::check;

namespace {

// What a plain walk through every token of the document sees.
struct Walk {
  bool wellFormed = true;
  bool declaresType = false;
  bool multistatusRoot = false;
  int responses = 0;
};

Walk walk(const QByteArray& bytes) {
  Walk seen;
  QXmlStreamReader xml(bytes);
  int depth = 0;
  bool rootSeen = false;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::DTD) seen.declaresType = true;
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      const bool dav = xml.namespaceUri() == QLatin1String(dav::kDav);
      if (!rootSeen) seen.multistatusRoot = dav && xml.name() == QLatin1String("multistatus");
      rootSeen = true;
      if (depth == 2 && dav && xml.name() == QLatin1String("response")) ++seen.responses;
    }
    if (token == QXmlStreamReader::EndElement) --depth;
  }
  seen.wellFormed = !xml.hasError();
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QString why;
  const std::optional<Multistatus> read = readMultistatus(bytes, &why);
  const Walk seen = walk(bytes);
  check(read.has_value() == (seen.wellFormed && !seen.declaresType && seen.multistatusRoot));
  if (!read) {
    check(!why.isEmpty());
    return 0;
  }
  check(static_cast<int>(read->responses.size()) == seen.responses);
  return 0;
}
