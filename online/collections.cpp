#include "online/collections.hpp"

#include <QUuid>

#include "online/dav_bodies.hpp"
#include "online/multistatus.hpp"
#include "online/server_address.hpp"

namespace dayvane {
namespace {

bool succeeded(int status) { return status >= 200 && status < 300; }

// Statuses by which a server says it does not know MKCALENDAR.
bool notUnderstood(int status) { return status == 400 || status == 405 || status == 501; }

// Statuses by which a server fails on the filter of an addressbook-query (Xandikos 0.2.8
// answers 500 to any filter on a card's properties).
bool filterFailed(int status) { return status == 400 || status == 500 || status == 501; }

// Whether a card holds one of the dates the import reads: a property is named at the start of
// an unfolded line, before its parameters or value, after any "group.".
bool hasDate(const QString& card) {
  for (const QStringView line : QStringView(card).split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1Char(' ')) || line.startsWith(QLatin1Char('\t'))) continue;  // folded
    qsizetype end = 0;
    while (end < line.size() && line[end] != QLatin1Char(';') && line[end] != QLatin1Char(':')) ++end;
    QStringView name = line.left(end);
    name = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    for (const char* date : dav::kCardDates)
      if (name.compare(QLatin1String(date), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// The cards of a 207 reply to the query, joined; `onlyWithDates`: those with a date only.
std::variant<std::string, ServerFailure> cardsOf(const DavReply& reply, bool onlyWithDates) {
  QString why;
  const auto answer = readMultistatus(reply.body, &why);
  if (!answer) return ServerFailure{why};
  std::string cards;
  for (const auto& response : answer->responses) {
    if (response.addressData.trimmed().isEmpty() || (onlyWithDates && !hasDate(response.addressData))) continue;
    cards += response.addressData.toStdString();
    if (!cards.ends_with('\n')) cards += "\r\n";
  }
  return cards;
}

}  // namespace

void makeCalendar(DavTransport& transport, const ServerLogin& login, const QUrl& calendarHome, const QString& name,
                  ServerAnswer<ServerCollection> done) {
  QString why;
  const auto home = resolveOnServer(login.server, calendarHome.toString(QUrl::FullyEncoded), login.server, &why);
  if (!home) return done(ServerFailure{why});
  // A fresh path, so that no collection of the user's is ever met; the user sees the name.
  const QUrl url = asCollection(home->resolved(QUrl(QUuid::createUuid().toString(QUuid::WithoutBraces))));
  const ServerCollection made{url, name};
  DavRequest request{"MKCALENDAR", url, dav::makeCalendar(name), "application/xml; charset=utf-8", std::nullopt, {}};
  transport.send(login, request, [&transport, login, url, name, made, done](std::variant<DavReply, ServerFailure> result) {
    if (auto* failure = std::get_if<ServerFailure>(&result)) return done(*failure);
    const DavReply& reply = std::get<DavReply>(result);
    if (succeeded(reply.status)) return done(made);
    if (!notUnderstood(reply.status)) return done(statusFailure(reply));
    DavRequest mkcol{"MKCOL", url, dav::makeCollectionCalendar(name), "application/xml; charset=utf-8", std::nullopt, {}};
    transport.send(login, mkcol, [made, done](std::variant<DavReply, ServerFailure> result) {
      if (auto* failure = std::get_if<ServerFailure>(&result)) return done(*failure);
      const DavReply& reply = std::get<DavReply>(result);
      if (succeeded(reply.status)) return done(made);
      done(statusFailure(reply));
    });
  });
}

void fetchCardsWithDates(DavTransport& transport, const ServerLogin& login, const QUrl& addressBook,
                         ServerAnswer<std::string> done) {
  QString why;
  const auto book = resolveOnServer(login.server, addressBook.toString(QUrl::FullyEncoded), login.server, &why);
  if (!book) return done(ServerFailure{why});
  const QUrl url = asCollection(*book);
  DavRequest request{"REPORT", url, dav::birthdayCardsQuery(), "application/xml; charset=utf-8", 1, {}};
  transport.send(login, request, [&transport, login, url, done](std::variant<DavReply, ServerFailure> result) {
    if (auto* failure = std::get_if<ServerFailure>(&result)) return done(*failure);
    const DavReply& reply = std::get<DavReply>(result);
    if (reply.status == 207) return done(cardsOf(reply, false));
    if (!filterFailed(reply.status)) return done(statusFailure(reply));
    // Every card, then, and the dates looked for here.
    DavRequest everyCard{"REPORT", url, dav::birthdayCardsQuery(false), "application/xml; charset=utf-8", 1, {}};
    transport.send(login, everyCard, [done](std::variant<DavReply, ServerFailure> result) {
      if (auto* failure = std::get_if<ServerFailure>(&result)) return done(*failure);
      const DavReply& reply = std::get<DavReply>(result);
      if (reply.status != 207) return done(statusFailure(reply));
      done(cardsOf(reply, true));
    });
  });
}

}  // namespace dayvane
