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
  DavRequest request{"REPORT", asCollection(*book), dav::birthdayCardsQuery(), "application/xml; charset=utf-8", 1, {}};
  transport.send(login, request, [done](std::variant<DavReply, ServerFailure> result) {
    if (auto* failure = std::get_if<ServerFailure>(&result)) return done(*failure);
    const DavReply& reply = std::get<DavReply>(result);
    if (reply.status != 207) return done(statusFailure(reply));
    QString why;
    const auto answer = readMultistatus(reply.body, &why);
    if (!answer) return done(ServerFailure{why});
    std::string cards;
    for (const auto& response : answer->responses) {
      if (response.addressData.trimmed().isEmpty()) continue;
      cards += response.addressData.toStdString();
      if (!cards.ends_with('\n')) cards += "\r\n";
    }
    done(std::move(cards));
  });
}

}  // namespace dayvane
